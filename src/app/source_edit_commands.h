#pragma once

#include <QObject>
#include <filesystem>
#include <string>

class QListWidget;
class QWidget;

namespace corvinel::core {
struct AppSettings;
class ProgramFolder;
class Project;
}  // namespace corvinel::core

namespace corvinel::core::ui {
class UserPrompts;
}

namespace corvinel::app {

class ActionRegistry;
class EditorCommands;

// aacSourceEdit: the current body goes into a temporary page, an outside
// editor is started on it, and once the author says the editing is over the
// page comes back into the active pane. An editor that does not start is
// reported in the Output pane as well.
class SourceEditCommands final : public QObject {
    Q_OBJECT

  public:
    SourceEditCommands(ActionRegistry& registry, core::Project& project, EditorCommands& editor,
                       const core::AppSettings& settings, const core::ProgramFolder& programFolder,
                       core::ui::UserPrompts& prompts, QListWidget& outLog, QWidget& window);

  private:
    void editSource();
    // True when the author ended the editing with OK.
    bool runDialog(const std::filesystem::path& page);
    void readBack(const std::filesystem::path& page);

    core::Project& m_project;
    EditorCommands& m_editor;
    const core::AppSettings& m_settings;
    const core::ProgramFolder& m_programFolder;
    core::ui::UserPrompts& m_prompts;
    QListWidget& m_outLog;
    QWidget& m_window;
};

}  // namespace corvinel::app
