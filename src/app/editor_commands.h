#pragma once

#include <QObject>

#include "core/command_states.h"
#include "core/project.h"
#include "core/ui/user_prompts.h"

class QWidget;

namespace corvinel::core {
struct AppSettings;
}

namespace corvinel::editor::ui {
class EditorWorkspace;
}

namespace corvinel::app {

class ActionRegistry;
class ContentTreeView;
class EditStatusBar;

// The editor workspace in the editor panel, made when the first node opens,
// so the browser engine starts only when it is needed: Enter or a
// double-click in the tree opens a node, the seven text-edit commands act on
// the active pane, the status bar shows the loaded page.
class EditorCommands final : public QObject {
    Q_OBJECT

  public:
    EditorCommands(ActionRegistry& registry, core::Project& project,
                   const core::AppSettings& settings, ContentTreeView& tree, QWidget& editorPanel,
                   EditStatusBar& statusBar, core::ui::UserPrompts& prompts, QObject* parent);

    // What a save stores first: the current body, or nothing before a node opened.
    core::Project::StoreEditingBody bodyStore();
    // The editor's part of the idle update.
    core::EditorCommandInputs commandInputs();
    // Nothing loaded, the panel hidden: a project opens or closes, or the node went.
    void reset();
    // A project has opened: the editor's engine starts once the window is
    // idle, so the first topic opens as quickly as later ones.
    void prepareWhenIdle();
    // After a node opened: its source tab, the caret at the start of line (from 1).
    void showSourceLine(int line);
    // The workspace, made on first use; the author's commands act on its active pane.
    editor::ui::EditorWorkspace& workspace();

  signals:
    // The editor's states changed between idle updates: run one now.
    void commandInputsChanged();

  private:
    core::Project& m_project;
    const core::AppSettings& m_settings;
    ContentTreeView& m_tree;
    QWidget& m_editorPanel;
    EditStatusBar& m_statusBar;
    core::ui::UserPrompts& m_prompts;
    editor::ui::EditorWorkspace* m_workspace = nullptr;
};

}  // namespace corvinel::app
