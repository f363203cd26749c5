#pragma once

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

}  // namespace corvinel::app
