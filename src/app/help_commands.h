#pragma once

class QString;
class QWidget;

namespace corvinel::core {
class ProgramFolder;
}

namespace corvinel::app {

class ActionRegistry;

// The author's web page, opened by aacWeb.
inline constexpr const char* kAuthorSite = "https://corvinel.example.org/";

// aacHelp, aacTutorial, aacWeb and aacVarInfo.
void connectHelpCommands(const ActionRegistry& registry, QWidget& window,
                         const core::ProgramFolder& programFolder);

// A dialog's help button: one page of the program's own help ("" for its
// start page), shown only when the HTML Help entry and Corvinel.chm are there.
void showDialogHelp(QWidget& dialog, const core::ProgramFolder& programFolder, const QString& page);

}  // namespace corvinel::app
