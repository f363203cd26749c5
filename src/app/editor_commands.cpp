/*
 * Creates the editor workspace lazily: workspace() makes it on first call and adds it to the
 * editor panel. It also connects the workspace's signals to the status bar, the error prompts and
 * commandInputsChanged, and gives it the window's Edit menu as its popup. Other methods check
 * m_workspace first, so before anything creates the workspace they return defaults or do nothing.
 * prepareWhenIdle and the tree's open request reach the workspace through workspace() and so may
 * create it. The seven text-edit commands pass through to it only once it exists.
 */
#include "app/editor_commands.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <array>
#include <utility>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/edit_status_bar.h"
#include "core/ui/user_prompts.h"
#include "editor/ui/editor_workspace.h"
#include "editor/ui/source_pane.h"

namespace corvinel::app {

namespace {

// Pairs each registered command id with the edit command the workspace runs; the constructor
// registers one handler per pair.
constexpr std::array<std::pair<core::CommandId, editor::EditCommand>, 7> kTextEditCommands = {{
    {core::CommandId::aacUndo, editor::EditCommand::Undo},
    {core::CommandId::aacRedo, editor::EditCommand::Redo},
    {core::CommandId::aacCut, editor::EditCommand::Cut},
    {core::CommandId::aacCopy, editor::EditCommand::Copy},
    {core::CommandId::aacPaste, editor::EditCommand::Paste},
    {core::CommandId::aacDelete, editor::EditCommand::Delete},
    {core::CommandId::aacSelectAll, editor::EditCommand::SelectAll},
}};

}  // namespace

EditorCommands::EditorCommands(ActionRegistry& registry, core::Project& project,
                               const core::AppSettings& settings, ContentTreeView& tree,
                               QWidget& editorPanel, EditStatusBar& statusBar,
                               core::ui::UserPrompts& prompts, QObject* parent)
    : QObject(parent),
      m_project(project),
      m_settings(settings),
      m_tree(tree),
      m_editorPanel(editorPanel),
      m_statusBar(statusBar),
      m_prompts(prompts) {
    connect(&m_tree, &ContentTreeView::openRequested, this,
            [this] { workspace().openNode(m_tree.selectedNode()); });
    for (const auto& [id, command] : kTextEditCommands) {
        registry.handle(id, *this, [this, command] {
            // Before the workspace exists these commands do nothing; they never create it.
            if (m_workspace != nullptr) {
                m_workspace->runEditCommand(command);
            }
        });
    }
}

core::Project::StoreEditingBody EditorCommands::bodyStore() {
    // With no workspace this returns a default-constructed StoreEditingBody, meaning no body to
    // store.
    return m_workspace != nullptr ? m_workspace->bodyStore() : core::Project::StoreEditingBody();
}

core::EditorCommandInputs EditorCommands::commandInputs() {
    return m_workspace != nullptr ? m_workspace->commandInputs() : core::EditorCommandInputs();
}

void EditorCommands::reset() {
    // Before the workspace exists the panel is hidden and nothing is being edited.
    if (m_workspace != nullptr) {
        m_workspace->reset();
    }
    m_statusBar.setEditingPage({});
}

void EditorCommands::prepareWhenIdle() {
    // A zero-delay timer runs after the pending events. isOpen is checked again at that point, so
    // a project closed in between creates no workspace.
    QTimer::singleShot(0, this, [this] {
        if (m_project.isOpen()) {
            workspace().prepare();
        }
    });
}

void EditorCommands::showSourceLine(int line) {
    // No workspace or a hidden panel means there is no source to show, and the call returns.
    if (m_workspace == nullptr || m_editorPanel.isHidden()) {
        return;
    }
    m_workspace->setCurrentIndex(editor::ui::EditorWorkspace::SourceTab);
    editor::ui::SourcePane& source = m_workspace->sourcePane();
    source.setCursorPosition(line - 1, 0);
    source.ensureLineVisible(line - 1);
    source.setFocus();
}

editor::ui::EditorWorkspace& EditorCommands::workspace() {
    if (m_workspace == nullptr) {
        m_workspace = new editor::ui::EditorWorkspace(m_project, m_settings, m_editorPanel);
        m_editorPanel.layout()->addWidget(m_workspace);
        // The Edit menu is looked up by its object name anywhere in the window. If it is not
        // found, the workspace gets no popup.
        if (auto* editMenu =
                m_editorPanel.window()->findChild<QMenu*>(QStringLiteral("EditMenu"))) {
            m_workspace->setEditPopup(editMenu);
        }
        // From now on, every page change reaches the status bar's path field.
        connect(m_workspace, &editor::ui::EditorWorkspace::editingPageChanged, &m_statusBar,
                &EditStatusBar::setEditingPage);
        connect(m_workspace, &editor::ui::EditorWorkspace::failed, this,
                [this](const QString& message) { m_prompts.showError(message); });
        connect(m_workspace, &editor::ui::EditorWorkspace::commandInputsChanged, this,
                &EditorCommands::commandInputsChanged);
    }
    return *m_workspace;
}

}  // namespace corvinel::app
