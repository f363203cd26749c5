/*
 * Tests that the content tree and the project announce every change to their observers in order,
 * with the tree whole at each call. RecordingObserver subscribes to both, turns each notification
 * into a line of text, and checks at each call that parents, rows and node count agree. It also
 * checks the numbers the notification carries. A move is checked across its two calls: aboutToMove
 * works out where Qt would put the node, and moved compares the node's real place with it. Each
 * test makes a change, then calls take() to compare the batch of lines it caused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/tree_moves.h"
#include "project_fixture.h"

namespace corvinel::core {
namespace {

// Records every notification as text and checks at each one that the tree is
// whole and shows the state the notification promises.
class RecordingObserver final : public ContentTreeObserver, public ProjectObserver {
  public:
    // Both subscriptions are kept in members, so they last as long as the observer, and the tree
    // reference is taken once from the project.
    explicit RecordingObserver(Project& project) : m_project(project), m_tree(project.tree()) {
        m_treeSubscription = m_tree.subscribe(*this);
        m_projectSubscription = m_project.subscribe(*this);
    }

    // Returns the lines recorded since the last call and leaves the list empty, so each comparison
    // sees only the events of the steps just before it.
    std::vector<std::string> take() { return std::exchange(m_events, {}); }

    // The row may equal the sibling count, which means appending. The size is saved here so that
    // inserted can demand exactly one more node.
    void aboutToInsert(const TreeNode* parent, std::size_t row) override {
        expectWhole();
        EXPECT_LE(row, m_tree.siblingCount(parent));
        m_sizeBefore = m_tree.size();
        record("aboutToInsert " + name(parent) + " " + std::to_string(row));
    }
    // Exactly one node must have been added since aboutToInsert, and the node already reports its
    // final parent and row.
    void inserted(const TreeNode& node) override {
        expectWhole();
        EXPECT_EQ(m_tree.size(), m_sizeBefore + 1);
        record("inserted " + node.text().bytes() + " under " + name(node.parent()) + " at " +
               std::to_string(node.row()));
    }
    // When announced, the node must still be found at its own parent and row. The size is saved
    // for removed.
    void aboutToRemove(const TreeNode& node) override {
        expectWhole();
        EXPECT_EQ(m_tree.sibling(node.parent(), node.row()), &node);
        m_sizeBefore = m_tree.size();
        record("aboutToRemove " + node.text().bytes());
    }
    // The check is only "smaller", not "one less", because a branch leaves with its node. For
    // example, deleting H2 with its child a gives a single aboutToRemove/removed pair.
    void removed(const TreeNode* parent, std::size_t row) override {
        expectWhole();
        EXPECT_LT(m_tree.size(), m_sizeBefore);
        record("removed " + name(parent) + " " + std::to_string(row));
    }
    // The destination may equal the sibling count, which means the end of that parent's children.
    void aboutToMove(const TreeNode& node, const TreeNode* newParent,
                     std::size_t destinationRow) override {
        expectWhole();
        EXPECT_LE(destinationRow, m_tree.siblingCount(newParent));
        // Where a Qt model puts a row moved before destinationRow.
        const bool sameParentDown = node.parent() == newParent && destinationRow > node.row();
        // Qt counts the destination before the node leaves. So a node moving down under the same
        // parent lands one row higher: b at root row 1 announced to row 3 must end at row 2. Moves
        // upward or to another parent land on destinationRow itself.
        m_expectedPlace = {newParent, sameParentDown ? destinationRow - 1 : destinationRow};
        record("aboutToMove " + node.text().bytes() + " from " + name(node.parent()) + " " +
               std::to_string(node.row()) + " to " + name(newParent) + " " +
               std::to_string(destinationRow));
    }
    void moved(const TreeNode& node) override {
        expectWhole();
        // A moved call without an aboutToMove before it fails here. The place is cleared
        // afterwards, so each announcement covers one move only.
        ASSERT_TRUE(m_expectedPlace);
        EXPECT_EQ(node.parent(), m_expectedPlace->first);
        EXPECT_EQ(node.row(), m_expectedPlace->second);
        m_expectedPlace.reset();
        record("moved " + node.text().bytes());
    }
    void aboutToReset() override {
        expectWhole();
        record("aboutToReset");
    }
    void reset() override {
        expectWhole();
        // The node count after the reset shows what the tree now holds, for example 2 after
        // reopening a project with H and a, and 0 after closing.
        record("reset " + std::to_string(m_tree.size()));
    }
    void itemChanged(const TreeNode& node) override {
        expectWhole();
        record("itemChanged " + node.text().bytes());
    }
    // Project notifications only record; the tree's wholeness is checked by the tree's own calls.
    void opened() override { record("opened"); }
    void closed() override { record("closed"); }
    void modifiedChanged(bool modified) override { record(modified ? "modified" : "unmodified"); }

  private:
    // A null parent is the top level of the tree.
    static std::string name(const TreeNode* node) { return node ? node->text().bytes() : "(root)"; }
    void record(std::string event) { m_events.push_back(std::move(event)); }

    // Parents, rows and the node count agree everywhere.
    void expectWhole() const {
        std::size_t count = 0;
        // Each visited node must be found again through its own parent and row, and the visit
        // count must equal size(). A stale row or a wrong count fails here.
        m_tree.forEach([&](const TreeNode& node) {
            ++count;
            EXPECT_EQ(m_tree.sibling(node.parent(), node.row()), &node) << node.text();
        });
        EXPECT_EQ(count, m_tree.size());
    }

    Project& m_project;
    ContentTree& m_tree;
    std::vector<std::string> m_events;
    // Set by aboutToInsert and aboutToRemove, read by the notification that follows.
    std::size_t m_sizeBefore = 0;
    // Parent and row the moved node must have. Filled by aboutToMove and emptied by moved.
    std::optional<std::pair<const TreeNode*, std::size_t>> m_expectedPlace;
    Subscription m_treeSubscription;
    Subscription m_projectSubscription;
};

using Strings = std::vector<std::string>;

// The observer member is built after the ProjectFixture base, so it hears every notification made
// in a test body.
class TreeNotifications : public ProjectFixture {
  protected:
    RecordingObserver observer{project};
};

// The first node marks the project modified before its insertion is announced. Later changes in
// the same unsaved state add no second "modified".
TEST_F(TreeNotifications, CreateEditAndDeleteAnnounceEachStepInOrder) {
    TreeNode& h = header("H");
    EXPECT_EQ(observer.take(),
              (Strings{"modified", "aboutToInsert (root) 0", "inserted H under (root) at 0"}));
    topic("a", &h);
    EXPECT_EQ(observer.take(), (Strings{"aboutToInsert H 0", "inserted a under H at 0"}));

    // applyProperties with a changed name must give a single itemChanged that already shows the
    // new name.
    auto properties = *editableProperties(&h);
    properties.fields.Name = text::SjisText("H2");
    applyProperties(project, h, properties);
    EXPECT_EQ(observer.take(), (Strings{"itemChanged H2"}));

    project.setEditingNode(&h);
    // Saving with an editor callback writes the body into the editing node. The node's change is
    // announced before the project turns unmodified.
    project.save([](TTopicItem& item) { item.Body = text::SjisText("<p>typed</p>\r\n"); });
    EXPECT_EQ(observer.take(), (Strings{"itemChanged H2", "unmodified"}));

    // The deletion marks the project modified, removes the header with its child as one node-level
    // pair, and ends unmodified again.
    deleteSelectedNode(project, &h);
    EXPECT_EQ(observer.take(),
              (Strings{"modified", "aboutToRemove H2", "removed (root) 0", "unmodified"}));
}

// The moves run on A(a1), b, c at the top level. Each is checked against the Qt destination row,
// which counts rows before the moving node leaves.
TEST_F(TreeNotifications, EveryMoveAndADragAnnounceQtDestinationRows) {
    TreeNode& a = header("A");
    TreeNode& b = topic("b");
    TreeNode& c = topic("c");
    TreeNode& a1 = topic("a1", &a);
    observer.take();

    moveDown(project, b);  // root 1 -> 2: Qt counts the row after c, 3
    moveUp(project, b);
    // b becomes A's second child, announced as row 1 under A because it comes from another parent.
    moveRight(project, b);              // under A, after a1
    // After b left, the top level holds A and c, so the end is row 2.
    moveLeft(project, a1);              // to the end of the roots
    moveUp(project, a);                 // the first row: nothing moves
    moveBranch(project.tree(), a1, a);  // dropped on a header: its first child
    // moveUp on A, already first, adds no pair: a move that does not happen announces nothing.
    EXPECT_EQ(observer.take(), (Strings{"aboutToMove b from (root) 1 to (root) 3", "moved b",
                                        "aboutToMove b from (root) 2 to (root) 1", "moved b",
                                        "aboutToMove b from (root) 1 to A 1", "moved b",
                                        "aboutToMove a1 from A 0 to (root) 2", "moved a1",
                                        "aboutToMove a1 from (root) 2 to A 0", "moved a1"}));
    EXPECT_EQ(shape(), "A@0 a1@1 b@1 c@0 ");

    // c leaves the top level for A's children, so row 1 under A needs no adjustment.
    moveBranch(project.tree(), c, b);  // dropped on a topic: before it
    EXPECT_EQ(observer.take(), (Strings{"aboutToMove c from (root) 1 to A 1", "moved c"}));
    EXPECT_EQ(shape(), "A@0 a1@1 c@1 b@1 ");
}

TEST_F(TreeNotifications, ReloadAndCloseAreOneResetEach) {
    TreeNode& h = header("H");
    topic("a", &h);
    // The save writes the project file that open reads back. The take discards the events of
    // building it.
    project.save();
    observer.take();

    project.open(folder / "p.cprj");
    // Reopening replaces the whole tree in one reset, with no insertion per node, and only then
    // reports opened.
    EXPECT_EQ(observer.take(), (Strings{"aboutToReset", "reset 2", "opened"}));
    project.close();
    EXPECT_EQ(observer.take(), (Strings{"aboutToReset", "reset 0", "closed"}));
    EXPECT_FALSE(project.isOpen());
}

// Checks the conversion from the row a node should have after moving to the row Qt expects,
// counted while the node still holds its old row.
TEST(DestinationRow, CountsTheRowBeforeTheNodeLeaves) {
    ContentTree tree;
    TreeNode& a = tree.appendChild(nullptr, {});
    tree.appendChild(nullptr, {});
    tree.appendChild(nullptr, {});
    TreeNode& child = tree.appendChild(&a, {});
    // The second of three top-level nodes, at row 1.
    TreeNode& b = *tree.root(1);
    const struct {
        const TreeNode* node;
        const TreeNode* newParent;
        std::size_t rowAfterLeaving;
        std::size_t expected;
    } cases[] = {
        {&b, nullptr, 0, 0},  // up among the same siblings: unchanged
        {&b, nullptr, 1, 2},  // staying counts as one further
        {&b, nullptr, 2, 3},  // down: one more, the node still holds its row
        {&b, &a, 0, 0},       // another parent: unchanged
        {&child, nullptr, 1, 1},
    };
    // A failure prints the node's old row and the requested row.
    for (const auto& c : cases) {
        EXPECT_EQ(destinationRowBeforeLeaving(*c.node, c.newParent, c.rowAfterLeaving), c.expected)
            << c.node->row() << " -> " << c.rowAfterLeaving;
    }
}

}  // namespace
}  // namespace corvinel::core
