#include "core/tree_moves.h"

#include "project_fixture.h"

namespace corvinel::core {
namespace {

using TreeMoves = ProjectFixture;

TEST_F(TreeMoves, CommandsFollowTheirConditionsAndAlwaysMarkModified) {
    TreeNode& h = header("H");
    TreeNode& a = topic("a", &h);
    TreeNode& b = topic("b", &h);
    TreeNode& t = topic("t");
    TreeNode& g = header("G");
    const struct {
        bool (*command)(Project&, TreeNode&);
        TreeNode* node;
        bool moves;
        const char* shape;
    } steps[] = {
        {moveUp, &a, false, "H@0 a@1 b@1 t@0 G@0 "},     // first child
        {moveDown, &b, false, "H@0 a@1 b@1 t@0 G@0 "},   // last child
        {moveRight, &g, false, "H@0 a@1 b@1 t@0 G@0 "},  // previous sibling is a topic
        {moveLeft, &t, false, "H@0 a@1 b@1 t@0 G@0 "},   // no parent
        {moveDown, &a, true, "H@0 b@1 a@1 t@0 G@0 "},
        {moveUp, &a, true, "H@0 a@1 b@1 t@0 G@0 "},
        {moveLeft, &a, true, "H@0 b@1 t@0 G@0 a@0 "},  // after the last root
        {moveRight, &a, true, "H@0 b@1 t@0 G@0 a@1 "},
        {moveRight, &t, true, "H@0 b@1 t@1 G@0 a@1 "},
        {moveUp, &g, true, "G@0 a@1 H@0 b@1 t@1 "},  // the branch moves along
    };
    for (const auto& step : steps) {
        project.setModified(false);
        EXPECT_EQ(step.command(project, *step.node), step.moves) << step.shape;
        EXPECT_TRUE(project.modified());
        EXPECT_EQ(shape(), step.shape);
    }
    EXPECT_EQ(shapeAfterSaveAndReload(), "G@0 a@1 H@0 b@1 t@1 ");
}

TEST_F(TreeMoves, LeftOutOfANonHeaderParentDoesNothing) {
    TreeNode& t = topic("t");
    TreeNode& child = project.tree().appendChild(&t, TTopicItem{});
    EXPECT_FALSE(moveLeft(project, child));
    EXPECT_EQ(child.parent(), &t);
}

TEST_F(TreeMoves, DropsOntoTopicsGoBeforeThemAndOntoHeadersFirstInside) {
    TreeNode& h = header("H");
    TreeNode& c1 = topic("c1", &h);
    topic("c2", &h);
    topic("c3", &h);
    TreeNode& g = header("G");
    TreeNode& x = topic("x", &g);
    TreeNode& y = topic("y");
    TreeNode& z = topic("z");

    EXPECT_FALSE(canDrop(h, &h));
    EXPECT_FALSE(canDrop(h, &c1));
    EXPECT_FALSE(canDrop(h, nullptr));
    EXPECT_TRUE(canDrop(c1, &h));

    project.setEditingNode(&c1);
    project.setModified(false);
    EXPECT_EQ(&moveBranch(project.tree(), h, g), &h);  // a header with three children
    EXPECT_EQ(shape(), "G@0 H@1 c1@2 c2@2 c3@2 x@1 y@0 z@0 ");
    EXPECT_EQ(project.editingNode(), &c1);  // the same nodes moved
    EXPECT_FALSE(project.modified());
    moveBranch(project.tree(), z, y);  // a topic onto a topic: directly before it
    EXPECT_EQ(shape(), "G@0 H@1 c1@2 c2@2 c3@2 x@1 z@0 y@0 ");
    moveBranch(project.tree(), y, x);  // a later sibling's earlier...
    moveBranch(project.tree(), x, y);  // ...and a sibling before the target
    EXPECT_EQ(shape(), "G@0 H@1 c1@2 c2@2 c3@2 x@1 y@1 z@0 ");
    EXPECT_THROW(moveBranch(project.tree(), g, c1), std::invalid_argument);
    EXPECT_FALSE(project.modified());
    // Dropped in the window, the new order must be saved or asked about.
    EXPECT_EQ(&dropBranch(project, y, z), &y);
    EXPECT_TRUE(project.modified());
    EXPECT_EQ(shape(), "G@0 H@1 c1@2 c2@2 c3@2 x@1 y@0 z@0 ");
    moveBranch(project.tree(), y, x);
    moveBranch(project.tree(), x, y);
    EXPECT_EQ(shapeAfterSaveAndReload(), "G@0 H@1 c1@2 c2@2 c3@2 x@1 y@1 z@0 ");
}

}  // namespace
}  // namespace corvinel::core
