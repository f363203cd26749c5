/*
 * The arrow commands and the drag drops on the content tree all go through ContentTree::move,
 * given a new parent and a row counted after the node has left its place. The arrow commands mark
 * the project modified before checking whether the move is possible, while dropBranch marks it
 * only after moveBranch has succeeded.
 */
#include "core/tree_moves.h"

#include <stdexcept>

namespace corvinel::core {

namespace {

bool isHeader(const TreeNode* node) noexcept {
    return node != nullptr && node->item().isHeader();
}

}  // namespace

bool moveUp(Project& project, TreeNode& node) {
    project.setModified();
    if (node.row() == 0) {
        return false;
    }
    project.tree().move(node, node.parent(), node.row() - 1);
    return true;
}

bool moveDown(Project& project, TreeNode& node) {
    project.setModified();
    ContentTree& tree = project.tree();
    if (tree.nextSibling(node) == nullptr) {
        return false;
    }
    // The next sibling sits at row once the node has left, so row + 1 lands after it.
    tree.move(node, node.parent(), node.row() + 1);
    return true;
}

bool moveLeft(Project& project, TreeNode& node) {
    project.setModified();
    TreeNode* parent = node.parent();
    if (!isHeader(parent)) {
        return false;
    }
    ContentTree& tree = project.tree();
    TreeNode* grandparent = parent->parent();
    // siblingCount is one past the last row; a null grandparent means the roots.
    tree.move(node, grandparent, tree.siblingCount(grandparent));
    return true;
}

bool moveRight(Project& project, TreeNode& node) {
    project.setModified();
    ContentTree& tree = project.tree();
    TreeNode* previous = tree.previousSibling(node);
    if (!isHeader(previous)) {
        return false;
    }
    tree.move(node, previous, previous->childCount());
    return true;
}

bool canDrop(const TreeNode& dragged, const TreeNode* target) noexcept {
    return target != nullptr && !target->isInBranchOf(dragged);
}

TreeNode& moveBranch(ContentTree& tree, TreeNode& dragged, TreeNode& target) {
    if (!canDrop(dragged, &target)) {
        throw std::invalid_argument("a branch cannot be dropped into itself");
    }
    if (target.item().isHeader()) {
        tree.move(dragged, &target, 0);
        return dragged;
    }
    std::size_t row = target.row();
    // Example: dragged at row 1 and target at row 3 under the same parent; after the removal the
    // target is at row 2, so the dragged node goes to row 2, just before it.
    if (dragged.parent() == target.parent() && dragged.row() < row) {
        --row;  // counted after the dragged node has left its place
    }
    tree.move(dragged, target.parent(), row);
    return dragged;
}

TreeNode& dropBranch(Project& project, TreeNode& dragged, TreeNode& target) {
    // Marked after the move, so a refused drop that throws leaves the project unmarked.
    TreeNode& moved = moveBranch(project.tree(), dragged, target);
    project.setModified();
    return moved;
}

}  // namespace corvinel::core
