#pragma once

#include <QObject>

class QWidget;

namespace corvinel::core {
class ProgramFolder;
class Project;
}  // namespace corvinel::core

namespace corvinel::core::ui {
class UserPrompts;
}

namespace corvinel::app {

class ActionRegistry;
class EditorCommands;

// aaCustomTag: the custom tag dialog, then the chosen texts around the
// selection of the active pane. The list lives in the user's Settings folder.
class CustomTagCommands final : public QObject {
    Q_OBJECT

  public:
    CustomTagCommands(ActionRegistry& registry, core::Project& project, EditorCommands& editor,
                      const core::ProgramFolder& programFolder, core::ui::UserPrompts& prompts,
                      QWidget& window);

  private:
    void insertCustomTag();

    core::Project& m_project;
    EditorCommands& m_editor;
    const core::ProgramFolder& m_programFolder;
    core::ui::UserPrompts& m_prompts;
    QWidget& m_window;
};

}  // namespace corvinel::app
