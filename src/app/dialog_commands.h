#pragma once

#include <QObject>
#include <functional>

#include "core/ui/user_prompts.h"

class QWidget;

namespace corvinel::core {
class ProgramFolder;
class Project;
}  // namespace corvinel::core

namespace corvinel::core::ui {
class DialogWithHelp;
}

namespace corvinel::app {

class ActionRegistry;
class ContentTreeView;

// The commands that open the project's dialogs: new header and topic, edit,
// project settings, the context-ID editor, the options and the API tester.
class DialogCommands final : public QObject {
    Q_OBJECT

  public:
    // applySettings reads Setting.ini again and applies it (after OK of the options).
    DialogCommands(ActionRegistry& registry, core::Project& project, ContentTreeView& tree,
                   const core::ProgramFolder& programFolder, core::ui::UserPrompts& prompts,
                   std::function<void()> applySettings, QWidget& window);

  private:
    void newNode(int kind);
    void editNode();
    void projectSettings();
    void contextIds();
    void options();
    void apiTester();
    // Every dialog's help button goes to the one place that shows the program's help.
    void routeHelp(core::ui::DialogWithHelp& dialog);

    ActionRegistry& m_registry;
    core::Project& m_project;
    ContentTreeView& m_tree;
    const core::ProgramFolder& m_programFolder;
    core::ui::UserPrompts& m_prompts;
    std::function<void()> m_applySettings;
    QWidget& m_window;
};

}  // namespace corvinel::app
