#pragma once

#include <QObject>
#include <functional>

namespace corvinel::core {
class Project;
class TreeNode;
}  // namespace corvinel::core

namespace corvinel::app {

class ActionRegistry;
class ContentTreeView;
class UserPrompts;

// The tree's restructuring commands aaUp, aaDown, aaRight, aaLeft and the
// delete command aacDelTopic, over the selected node of ContentTree.
class TreeCommands final : public QObject {
    Q_OBJECT

  public:
    // closeEditor hides the editor panel and forgets the node it holds.
    TreeCommands(const ActionRegistry& registry, core::Project& project, ContentTreeView& tree,
                 UserPrompts& prompts, std::function<void()> closeEditor, QObject* parent);

  private:
    using Move = bool (*)(core::Project&, core::TreeNode&);
    void move(Move step);
    void deleteSelected();

    core::Project& m_project;
    ContentTreeView& m_tree;
    UserPrompts& m_prompts;
    std::function<void()> m_closeEditor;
};

}  // namespace corvinel::app
