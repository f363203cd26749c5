#pragma once

class QString;
class QUrl;
class QWidget;

namespace corvinel::core {
class ProgramFolder;
namespace ui {
class DialogWithHelp;
}
}  // namespace corvinel::core

namespace corvinel::app {

class ActionRegistry;

// The program's page, opened by aacWeb and linked from the version box: the
// web page the build names, else the README in the program folder.
QUrl programPage(const core::ProgramFolder& programFolder);

// aacHelp, aacTutorial, aacWeb and aacVarInfo.
void connectHelpCommands(ActionRegistry& registry, QWidget& window,
                         const core::ProgramFolder& programFolder);

// The dialog's help button opens its page of the program's own help ("" for
// the start page), shown only when the HTML Help entry and Corvinel.chm are there.
void connectDialogHelp(core::ui::DialogWithHelp& dialog, const core::ProgramFolder& programFolder);

}  // namespace corvinel::app
