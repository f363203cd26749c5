#pragma once

#include <QObject>
#include <filesystem>
#include <functional>

#include "core/ui/user_prompts.h"

class QWidget;

namespace corvinel::core {
class ProgramFolder;
class Project;
}  // namespace corvinel::core

namespace corvinel::app {

class ActionRegistry;

// The theme commands: a new project through the wizard (then opened), and
// switching the open project's theme.
class ThemeCommands final : public QObject {
    Q_OBJECT

  public:
    ThemeCommands(ActionRegistry& registry, core::Project& project,
                  const core::ProgramFolder& programFolder, core::ui::UserPrompts& prompts,
                  std::function<void(const std::filesystem::path&)> openProject, QWidget& window);

  private:
    void newProject();
    void switchTheme();

    core::Project& m_project;
    const core::ProgramFolder& m_programFolder;
    core::ui::UserPrompts& m_prompts;
    std::function<void(const std::filesystem::path&)> m_openProject;
    QWidget& m_window;
};

}  // namespace corvinel::app
