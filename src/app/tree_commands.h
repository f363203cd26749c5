#pragma once

#include <QObject>

#include "core/ui/user_prompts.h"

namespace corvinel::core {
class Project;
class TreeNode;
}  // namespace corvinel::core

namespace corvinel::app {

class ActionRegistry;
class ContentTreeView;
class EditorCommands;

// The tree's restructuring commands aaUp, aaDown, aaRight, aaLeft and the
// delete command aacDelTopic, over the selected node of ContentTree.
class TreeCommands final : public QObject {
    Q_OBJECT

  public:
    TreeCommands(ActionRegistry& registry, core::Project& project, ContentTreeView& tree,
                 EditorCommands& editor, core::ui::UserPrompts& prompts, QObject* parent);

  private:
    using Move = bool (*)(core::Project&, core::TreeNode&);
    void move(Move step);
    void deleteSelected();

    core::Project& m_project;
    ContentTreeView& m_tree;
    EditorCommands& m_editor;
    core::ui::UserPrompts& m_prompts;
};

}  // namespace corvinel::app
