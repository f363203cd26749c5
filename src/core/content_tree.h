#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/observer_list.h"
#include "core/topic_item.h"

namespace corvinel::core {

class ContentTree;
class TreeNode;

// Told of every change to a ContentTree in the order a Qt item model needs:
// each "about to" comes while the tree still shows the old state, each
// "done" once it shows the new one. A node's picture follows its record, so
// itemChanged covers it too.
class ContentTreeObserver {
  public:
    virtual ~ContentTreeObserver() = default;
    virtual void aboutToInsert(const TreeNode* parent, std::size_t row) = 0;
    virtual void inserted(const TreeNode& node) = 0;
    // The node with its branch; it is freed after removed().
    virtual void aboutToRemove(const TreeNode& node) = 0;
    virtual void removed(const TreeNode* parent, std::size_t row) = 0;
    // destinationRow counts newParent's children while node is still in its
    // old place (a Qt move's destination row).
    virtual void aboutToMove(const TreeNode& node, const TreeNode* newParent,
                             std::size_t destinationRow) = 0;
    virtual void moved(const TreeNode& node) = 0;
    virtual void aboutToReset() = 0;
    virtual void reset() = 0;
    virtual void itemChanged(const TreeNode& node) = 0;
};

// One node of the content tree. It owns its record for its whole life and
// keeps its identity when it moves, so references held elsewhere (the node
// being edited) stay valid.
class TreeNode final {
  public:
    explicit TreeNode(TTopicItem item) : m_item(std::move(item)) {}
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    // Frees the branch without recursion: a file may nest nodes very deep.
    ~TreeNode();

    // Changed only through ContentTree::updateItem, which tells the observers.
    const TTopicItem& item() const noexcept { return m_item; }
    // The node's text is its record's Name.
    const text::SjisText& text() const noexcept { return m_item.Name; }

    TreeNode* parent() const noexcept { return m_parent; }
    std::size_t childCount() const noexcept { return m_children.size(); }
    TreeNode* child(std::size_t index) const noexcept { return m_children[index].get(); }
    bool hasChildren() const noexcept { return !m_children.empty(); }
    TreeNode* firstChild() const noexcept;
    TreeNode* lastChild() const noexcept;
    // Position among its siblings (root nodes: among the roots).
    std::size_t row() const noexcept { return m_row; }
    // 0 for a root node, one more than the parent's otherwise.
    int level() const noexcept;
    // Whether this node is other or lies in other's branch.
    bool isInBranchOf(const TreeNode& other) const noexcept;

    // The tree picture, from the record's Kind and ImageIndex: a header or a
    // topic shows its ImageIndex, the third kind a fixed picture, any other
    // kind none (0). Selected or not, the picture is the same.
    std::int32_t imageIndex() const noexcept;
    std::int32_t selectedIndex() const noexcept { return imageIndex(); }

  private:
    friend class ContentTree;

    TTopicItem m_item;
    TreeNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> m_children;
    std::size_t m_row = 0;
};

// Where a node moving to rowAfterLeaving among newParent's children lands
// when the row is counted while it is still in its old place.
std::size_t destinationRowBeforeLeaving(const TreeNode& node, const TreeNode* newParent,
                                        std::size_t rowAfterLeaving) noexcept;

// The ordered forest of headers and topics. Tree order is depth-first
// pre-order: a node, its children's subtrees in order, then its next sibling.
class ContentTree final {
  public:
    ContentTree() = default;
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

    // Observers are told of every later change while their subscription lasts.
    Subscription subscribe(ContentTreeObserver& observer) {
        return m_observers.subscribe(observer);
    }

    bool empty() const noexcept { return m_roots.empty(); }
    std::size_t rootCount() const noexcept { return m_roots.size(); }
    TreeNode* root(std::size_t index) const noexcept { return m_roots[index].get(); }
    TreeNode* firstRoot() const noexcept {
        return m_roots.empty() ? nullptr : m_roots.front().get();
    }
    TreeNode* lastRoot() const noexcept { return m_roots.empty() ? nullptr : m_roots.back().get(); }
    // Number of nodes in the whole tree.
    std::size_t size() const noexcept { return m_size; }

    // The siblings of node: its parent's children, or the roots.
    std::size_t siblingCount(const TreeNode* parent) const noexcept;
    TreeNode* sibling(const TreeNode* parent, std::size_t row) const noexcept;
    TreeNode* previousSibling(const TreeNode& node) const noexcept;
    TreeNode* nextSibling(const TreeNode& node) const noexcept;

    // Adds a node as the row-th child of parent (a root when parent is null).
    TreeNode& insert(TreeNode* parent, std::size_t row, TTopicItem item);
    TreeNode& appendChild(TreeNode* parent, TTopicItem item);

    // Moves node with its branch to the row-th place among parent's children
    // (row counted after the node left its old place). The nodes themselves
    // move; none is re-created. A move to where the node already is changes
    // and announces nothing. Moving a node into its own branch is refused
    // with std::invalid_argument.
    void move(TreeNode& node, TreeNode* parent, std::size_t row);

    // Removes node and its branch, freeing their records.
    void remove(TreeNode& node);
    void clear();
    // Takes every node of other (left empty) in place of this tree's own: one reset.
    void takeNodesOf(ContentTree& other);
    // Appends a copy of every node of other, in the same shape, to this tree.
    void appendCopyOf(const ContentTree& other);

    // The one way to change a node's record: change(TTopicItem&), then the
    // observers hear of it.
    template <typename Change>
    void updateItem(TreeNode& node, Change change) {
        change(node.m_item);
        m_observers.notify([&node](ContentTreeObserver& observer) { observer.itemChanged(node); });
    }

    // The next node in tree order, or null after the last.
    TreeNode* nextInTreeOrder(const TreeNode& node) const noexcept;
    TreeNode* nextInTreeOrderSkippingBranch(const TreeNode& node) const noexcept;

    // Calls visit(TreeNode&) for every node in tree order.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (TreeNode* node = firstRoot(); node != nullptr; node = nextInTreeOrder(*node)) {
            visit(*node);
        }
    }
    std::vector<TreeNode*> inTreeOrder() const;

    // As forEach, with each node's level: visit(TreeNode&, int level). Levels
    // come from the walk itself, so deep trees cost no more than flat ones.
    template <typename Visit>
    void forEachWithLevel(Visit visit) const {
        std::vector<const TreeNode*> ancestors;
        forEach([&](TreeNode& node) {
            while (!ancestors.empty() && ancestors.back() != node.parent()) {
                ancestors.pop_back();
            }
            visit(node, static_cast<int>(ancestors.size()));
            ancestors.push_back(&node);
        });
    }

  private:
    std::vector<std::unique_ptr<TreeNode>>& siblingsOf(TreeNode* parent) noexcept;
    const std::vector<std::unique_ptr<TreeNode>>& siblingsOf(const TreeNode* parent) const noexcept;
    std::unique_ptr<TreeNode> detach(TreeNode& node);
    void attach(std::unique_ptr<TreeNode> node, TreeNode* parent, std::size_t row);
    std::size_t branchSize(const TreeNode& node) const noexcept;

    std::vector<std::unique_ptr<TreeNode>> m_roots;
    std::size_t m_size = 0;
    ObserverList<ContentTreeObserver> m_observers;
};

}  // namespace corvinel::core
