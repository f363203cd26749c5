/*
 * Tests ContentTree: the visiting order of forEach, sibling and row queries, moving and removing
 * branches, and very deep chains. named builds an item with only its name set. treeOrder prints
 * each node with one dot per level, giving a flat text picture of the tree for comparison.
 */
#include "core/content_tree.h"

#include <gtest/gtest.h>

namespace corvinel::core {
namespace {

TTopicItem named(const char* name) {
    TTopicItem item;
    item.Name = text::SjisText(name);
    return item;
}

std::string treeOrder(const ContentTree& tree) {
    std::string out;
    tree.forEach([&out](const TreeNode& node) {
        // Roots have level 0 and so get no dots; for example c, two below a, prints as ..c.
        out += std::string(static_cast<std::size_t>(node.level()), '.') + node.text().bytes() + " ";
    });
    return out;
}

TEST(ContentTree, TreeOrderIsDepthFirstPreOrder) {
    ContentTree tree;
    TreeNode& a = tree.appendChild(nullptr, named("a"));
    TreeNode& b = tree.appendChild(&a, named("b"));
    tree.appendChild(&b, named("c"));
    tree.appendChild(&a, named("d"));
    tree.appendChild(nullptr, named("e"));
    EXPECT_EQ(treeOrder(tree), "a .b ..c .d e ");
    EXPECT_EQ(tree.size(), 5u);
    EXPECT_EQ(tree.nextSibling(b)->text(), "d");
    EXPECT_EQ(tree.previousSibling(b), nullptr);
    // e is the second root, so its row is 1; rows count from zero among siblings.
    EXPECT_EQ(tree.lastRoot()->row(), 1u);
}

TEST(ContentTree, MovingKeepsNodesAndRefusesTheirOwnBranch) {
    ContentTree tree;
    TreeNode& a = tree.appendChild(nullptr, named("a"));
    TreeNode& b = tree.appendChild(&a, named("b"));
    TreeNode& c = tree.appendChild(&b, named("c"));
    TreeNode& d = tree.appendChild(nullptr, named("d"));
    tree.move(b, &d, 0);
    EXPECT_EQ(treeOrder(tree), "a d .b ..c ");
    EXPECT_EQ(c.parent(), &b);  // the same node objects, branch intact
    EXPECT_EQ(b.parent(), &d);
    // Moving a node under its own descendant, or under itself, throws std::invalid_argument.
    EXPECT_THROW(tree.move(d, &c, 0), std::invalid_argument);
    EXPECT_THROW(tree.move(d, &d, 0), std::invalid_argument);
    // A null parent moves d into the root list at position 0, ahead of a.
    tree.move(d, nullptr, 0);
    EXPECT_EQ(treeOrder(tree), "d .b ..c a ");
    EXPECT_EQ(a.row(), 1u);
    // Removing b also drops its child c, leaving two nodes.
    tree.remove(b);
    EXPECT_EQ(treeOrder(tree), "d a ");
    EXPECT_EQ(tree.size(), 2u);
}

TEST(ContentTree, VeryDeepBranchesAreCountedAndFreedWithoutRecursion) {
    ContentTree tree;
    TreeNode* deepest = &tree.appendChild(nullptr, named("root"));
    // This builds a single chain 300001 nodes deep, every node the only child of the one before.
    for (int i = 0; i < 300000; ++i) {  // deeper than a recursive walk's stack allows
        deepest = &tree.appendChild(deepest, named("n"));
    }
    TreeNode* second = tree.firstRoot()->firstChild();
    // Removing the second node drops the whole chain below it, so only the root is counted.
    tree.remove(*second);
    EXPECT_EQ(tree.size(), 1u);
    tree.appendChild(tree.firstRoot(), named("again"));
    tree.clear();
    EXPECT_TRUE(tree.empty());
}

}  // namespace
}  // namespace corvinel::core
