#include "app/tree_commands.h"

#include <QAction>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/editor_commands.h"
#include "core/topic_operations.h"
#include "core/tree_moves.h"
#include "core/ui/user_prompts.h"
#include "text/file_error.h"

namespace corvinel::app {

namespace {

const QString kDeleteQuestion = QStringLiteral(
    "削除を実行すると、サブノードも含めすべて削除されます。\n"
    "リンクしているトピックファイルも削除します。\n"
    "削除を行うと自動的に上書き保存され、ファイルも消えるためやり直しができません。\n"
    "\n"
    "削除を実行してよろしいですか？\n");

}  // namespace

TreeCommands::TreeCommands(ActionRegistry& registry, core::Project& project, ContentTreeView& tree,
                           EditorCommands& editor, core::ui::UserPrompts& prompts, QObject* parent)
    : QObject(parent), m_project(project), m_tree(tree), m_editor(editor), m_prompts(prompts) {
    using enum core::CommandId;
    registry.handle(aaUp, *this, [this] { move(core::moveUp); });
    registry.handle(aaDown, *this, [this] { move(core::moveDown); });
    registry.handle(aaLeft, *this, [this] { move(core::moveLeft); });
    registry.handle(aaRight, *this, [this] { move(core::moveRight); });
    registry.handle(aacDelTopic, *this, [this] { deleteSelected(); });
}

void TreeCommands::move(Move step) {
    core::TreeNode* node = m_tree.selectedNode();
    if (node == nullptr) {
        return;
    }
    if (step(m_project, *node)) {
        m_tree.revealNode(*node);
    }
    // The model moved the selection along; making it current keeps the keyboard on it too.
    m_tree.selectNode(node);
}

void TreeCommands::deleteSelected() {
    if (!m_prompts.askYesNo(kDeleteQuestion)) {
        return;
    }
    core::TreeNode* selected = m_tree.selectedNode();
    try {
        if (selected != nullptr) {
            // The delete's save keeps the open topic's typing (it goes with
            // its node when that is deleted); the editor closes before its node may go.
            m_project.storeEditingBody(m_editor.bodyStore());
            m_editor.reset();
        }
        core::deleteSelectedNode(m_project, selected);
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
    }
}

}  // namespace corvinel::app
