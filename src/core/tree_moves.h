#pragma once

#include "core/project.h"

namespace corvinel::core {

// The up, down, left and right commands on the selected node. Each marks the
// project modified whether or not the node moves, and returns whether it
// moved. The node keeps its identity and carries its whole branch along.

// Before its previous sibling.
bool moveUp(Project& project, TreeNode& node);
// Its next sibling goes before it.
bool moveDown(Project& project, TreeNode& node);
// Out of a header parent: the last node of the parent's own level.
bool moveLeft(Project& project, TreeNode& node);
// Into a header that is its previous sibling, as the last child.
bool moveRight(Project& project, TreeNode& node);

// A drop is accepted on a node that is neither the dragged node nor inside
// its branch.
bool canDrop(const TreeNode& dragged, const TreeNode* target) noexcept;

// Moves the dragged branch to the target: a header takes it as its first
// child, any other node gets it directly before itself. The same nodes move
// (references to them stay valid); returns the dragged node. Does not mark
// the project modified.
TreeNode& moveBranch(ContentTree& tree, TreeNode& dragged, TreeNode& target);

// A drop in the window: moveBranch, and the project is modified, as after
// the move commands, so the new order is saved or asked about.
TreeNode& dropBranch(Project& project, TreeNode& dragged, TreeNode& target);

}  // namespace corvinel::core
