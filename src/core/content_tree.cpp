/*
 * Keeps an ordered forest of nodes that own their children and know their parent and row, and
 * tells subscribed observers about each change to its shape or records. The private helpers attach
 * and detach keep each m_row equal to the node's index in its sibling vector. The public insert,
 * move and remove methods wrap them between an "about to" notice and a "done" notice. Tree-order
 * walks use only parent links and sibling rows, so no traversal recurses.
 */
#include "core/content_tree.h"

#include <algorithm>
#include <stdexcept>

namespace corvinel::core {

// The destructor pulls each child out before that child is destroyed. As a result, every child's
// own destructor finds nothing to walk, and a deep branch is freed in a loop rather than through
// nested destructor calls.
TreeNode::~TreeNode() {
    std::vector<std::unique_ptr<TreeNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<TreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->m_children) {
            pending.push_back(std::move(child));
        }
        // The moved-from slots are null. Without clearing them, this node's destructor would put
        // those nulls into its own worklist and dereference them.
        node->m_children.clear();
    }
}

TreeNode* TreeNode::firstChild() const noexcept {
    return m_children.empty() ? nullptr : m_children.front().get();
}

TreeNode* TreeNode::lastChild() const noexcept {
    return m_children.empty() ? nullptr : m_children.back().get();
}

std::int32_t TreeNode::imageIndex() const noexcept {
    switch (m_item.Kind) {
        case kHeader:
        case kTopic:
            return m_item.ImageIndex;
        case kFileOnlyKind:
            return kFileOnlyKindImage;
        default:
            return 0;
    }
}

// Suppose the node is at row 1 under P and is moving to row 3 of P after it has left. Counted
// while it still sits at row 1, that target is row 4. A target below the node's row, or under
// another parent, stays the same.
std::size_t destinationRowBeforeLeaving(const TreeNode& node, const TreeNode* newParent,
                                        std::size_t rowAfterLeaving) noexcept {
    const bool sameParentFurtherDown = node.parent() == newParent && rowAfterLeaving >= node.row();
    return sameParentFurtherDown ? rowAfterLeaving + 1 : rowAfterLeaving;
}

int TreeNode::level() const noexcept {
    int level = 0;
    // This counts ancestors by walking parent links, so the cost grows with the node's depth.
    for (const TreeNode* up = m_parent; up != nullptr; up = up->m_parent) {
        ++level;
    }
    return level;
}

bool TreeNode::isInBranchOf(const TreeNode& other) const noexcept {
    for (const TreeNode* node = this; node != nullptr; node = node->m_parent) {
        if (node == &other) {
            return true;
        }
    }
    return false;
}

// A null parent stands for the roots, so root nodes and child nodes share all sibling code.
std::vector<std::unique_ptr<TreeNode>>& ContentTree::siblingsOf(TreeNode* parent) noexcept {
    return parent == nullptr ? m_roots : parent->m_children;
}

const std::vector<std::unique_ptr<TreeNode>>& ContentTree::siblingsOf(
    const TreeNode* parent) const noexcept {
    return parent == nullptr ? m_roots : parent->m_children;
}

std::size_t ContentTree::siblingCount(const TreeNode* parent) const noexcept {
    return siblingsOf(parent).size();
}

TreeNode* ContentTree::sibling(const TreeNode* parent, std::size_t row) const noexcept {
    const auto& siblings = siblingsOf(parent);
    return row < siblings.size() ? siblings[row].get() : nullptr;
}

TreeNode* ContentTree::previousSibling(const TreeNode& node) const noexcept {
    // The row-0 check keeps the unsigned row - 1 from wrapping.
    return node.m_row == 0 ? nullptr : sibling(node.m_parent, node.m_row - 1);
}

TreeNode* ContentTree::nextSibling(const TreeNode& node) const noexcept {
    return sibling(node.m_parent, node.m_row + 1);
}

// A row past the end is clamped so that the node is appended. Every sibling from row onward is
// renumbered, because the insertion shifts them down by one.
void ContentTree::attach(std::unique_ptr<TreeNode> node, TreeNode* parent, std::size_t row) {
    auto& siblings = siblingsOf(parent);
    if (row > siblings.size()) {
        row = siblings.size();
    }
    node->m_parent = parent;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(row), std::move(node));
    for (std::size_t i = row; i < siblings.size(); ++i) {
        siblings[i]->m_row = i;
    }
}

// The node must be in this tree. Its later siblings are renumbered after the erase, and ownership
// passes to the caller.
std::unique_ptr<TreeNode> ContentTree::detach(TreeNode& node) {
    auto& siblings = siblingsOf(node.m_parent);
    const std::size_t row = node.m_row;
    std::unique_ptr<TreeNode> owned = std::move(siblings[row]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(row));
    for (std::size_t i = row; i < siblings.size(); ++i) {
        siblings[i]->m_row = i;
    }
    owned->m_parent = nullptr;
    return owned;
}

TreeNode& ContentTree::insert(TreeNode* parent, std::size_t row, TTopicItem item) {
    // The row is clamped before aboutToInsert, so observers receive the row the node actually
    // takes.
    row = std::min(row, siblingCount(parent));
    m_observers.notify([&](ContentTreeObserver& observer) { observer.aboutToInsert(parent, row); });
    auto node = std::make_unique<TreeNode>(std::move(item));
    TreeNode& added = *node;
    attach(std::move(node), parent, row);
    ++m_size;
    m_observers.notify([&](ContentTreeObserver& observer) { observer.inserted(added); });
    return added;
}

TreeNode& ContentTree::appendChild(TreeNode* parent, TTopicItem item) {
    return insert(parent, siblingCount(parent), std::move(item));
}

void ContentTree::move(TreeNode& node, TreeNode* parent, std::size_t row) {
    // A parent inside node's branch, or node itself, would make the node own itself.
    if (parent != nullptr && parent->isInBranchOf(node)) {
        throw std::invalid_argument("a node cannot move into its own branch");
    }
    const bool sameParent = node.m_parent == parent;
    // With the same parent, the node's own slot vanishes when it leaves. For example, with 3
    // siblings and a requested row of 10, the row clamps to 2. The count is at least 1 here, so
    // the subtraction cannot wrap.
    row = std::min(row, siblingCount(parent) - (sameParent ? 1 : 0));
    if (sameParent && row == node.m_row) {
        return;
    }
    const std::size_t destination = destinationRowBeforeLeaving(node, parent, row);
    m_observers.notify(
        [&](ContentTreeObserver& observer) { observer.aboutToMove(node, parent, destination); });
    // The same TreeNode object is re-attached, so outside references to it stay valid.
    attach(detach(node), parent, row);
    m_observers.notify([&](ContentTreeObserver& observer) { observer.moved(node); });
}

std::size_t ContentTree::branchSize(const TreeNode& node) const noexcept {
    std::size_t count = 0;
    const TreeNode* afterBranch = nextInTreeOrderSkippingBranch(node);
    // This counts from the node up to the first node past its branch, or to null at the end of the
    // tree.
    for (const TreeNode* n = &node; n != afterBranch; n = nextInTreeOrder(*n)) {
        ++count;
    }
    return count;
}

void ContentTree::remove(TreeNode& node) {
    // The parent and row are saved first because detach clears m_parent and renumbers the
    // siblings.
    TreeNode* parent = node.m_parent;
    const std::size_t row = node.m_row;
    m_observers.notify([&](ContentTreeObserver& observer) { observer.aboutToRemove(node); });
    m_size -= branchSize(node);
    // Holding the branch here keeps it alive through removed(); it is freed when the function
    // returns.
    const std::unique_ptr<TreeNode> removed = detach(node);
    m_observers.notify([&](ContentTreeObserver& observer) { observer.removed(parent, row); });
}

void ContentTree::clear() {
    m_observers.notify([](ContentTreeObserver& observer) { observer.aboutToReset(); });
    m_roots.clear();
    m_size = 0;
    m_observers.notify([](ContentTreeObserver& observer) { observer.reset(); });
}

void ContentTree::takeNodesOf(ContentTree& other) {
    m_observers.notify([](ContentTreeObserver& observer) { observer.aboutToReset(); });
    m_roots = std::move(other.m_roots);
    m_size = other.m_size;
    // Clearing leaves other definitely empty, because a moved-from vector has an unspecified
    // state.
    other.m_roots.clear();
    other.m_size = 0;
    m_observers.notify([](ContentTreeObserver& observer) { observer.reset(); });
}

void ContentTree::appendCopyOf(const ContentTree& other) {
    // The copy's ancestors of the next node, by level: no recursion for deep trees.
    std::vector<TreeNode*> copiedAncestors;
    other.forEachWithLevel([&](const TreeNode& node, int level) {
        // Resizing to the level drops copies that sit at the same depth or deeper. For source
        // levels 0, 1, 1, 0, each level-1 copy gets the first copy as its parent, and the last
        // copy becomes a root.
        copiedAncestors.resize(static_cast<std::size_t>(level));
        TreeNode* parent = copiedAncestors.empty() ? nullptr : copiedAncestors.back();
        copiedAncestors.push_back(&appendChild(parent, node.item()));
    });
}

TreeNode* ContentTree::nextInTreeOrderSkippingBranch(const TreeNode& node) const noexcept {
    // The walk climbs until some ancestor, or the node itself, has a next sibling.
    for (const TreeNode* up = &node; up != nullptr; up = up->m_parent) {
        if (TreeNode* next = nextSibling(*up)) {
            return next;
        }
    }
    return nullptr;
}

TreeNode* ContentTree::nextInTreeOrder(const TreeNode& node) const noexcept {
    if (TreeNode* child = node.firstChild()) {
        return child;
    }
    return nextInTreeOrderSkippingBranch(node);
}

std::vector<TreeNode*> ContentTree::inTreeOrder() const {
    std::vector<TreeNode*> nodes;
    // Reserving m_size is enough, because every node is pushed exactly once.
    nodes.reserve(m_size);
    forEach([&nodes](TreeNode& node) { nodes.push_back(&node); });
    return nodes;
}

}  // namespace corvinel::core
