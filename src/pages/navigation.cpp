/*
 * Works out each page's previous and next links and its breadcrumb from the content tree's display
 * order. navigateTree finds every node's targets in one forward and one backward pass.
 * navigationTargetsOf and findNavigationNode give the same answer for one node by walking outward
 * with previousInTreeOrder and the tree's nextInTreeOrder.
 */
#include "pages/navigation.h"

#include "pages/page_name.h"

namespace corvinel::pages {

bool isNavigationTarget(const core::TreeNode& node, bool checkNBHeader) noexcept {
    const core::TTopicItem& item = node.item();
    // Non-headers always qualify; a header only with checkNBHeader and BookEdit set.
    return item.Kind != core::kHeader || (checkNBHeader && item.BookEdit);
}

const core::TreeNode* previousInTreeOrder(const core::ContentTree& tree,
                                          const core::TreeNode& node) noexcept {
    const core::TreeNode* above = tree.previousSibling(node);
    if (above == nullptr) {
        return node.parent();
    }
    // Descends to the deepest last child: for A with children A1 and A2 and then B, the node above
    // B is A2, or A2's last descendant.
    while (above->hasChildren()) {
        above = above->lastChild();
    }
    return above;
}

const core::TreeNode* findNavigationNode(const core::ContentTree& tree, const core::TreeNode* start,
                                         Direction direction, bool checkNBHeader) noexcept {
    // start itself is tested first, so the caller passes the neighbour, not the node.
    for (const core::TreeNode* node = start; node != nullptr;
         node = direction == Direction::Previous ? previousInTreeOrder(tree, *node)
                                                 : tree.nextInTreeOrder(*node)) {
        if (isNavigationTarget(*node, checkNBHeader)) {
            return node;
        }
    }
    return nullptr;
}

NavigationTargets navigationTargetsOf(const core::ContentTree& tree, const core::TreeNode& node,
                                      bool checkNBHeader) noexcept {
    return {
        findNavigationNode(tree, previousInTreeOrder(tree, node), Direction::Previous,
                           checkNBHeader),
        findNavigationNode(tree, tree.nextInTreeOrder(node), Direction::Next, checkNBHeader),
    };
}

std::vector<NavigatedNode> navigateTree(const core::ContentTree& tree, bool checkNBHeader) {
    std::vector<NavigatedNode> nodes;
    nodes.reserve(tree.size());
    const core::TreeNode* lastTarget = nullptr;
    tree.forEach([&](const core::TreeNode& node) {
        // The previous target is recorded before this node is tested, so a node is never its own
        // target.
        nodes.push_back({&node, {lastTarget, nullptr}});
        if (isNavigationTarget(node, checkNBHeader)) {
            lastTarget = &node;
        }
    });
    const core::TreeNode* nextTarget = nullptr;
    // Mirror of the first pass: walking backward, each node gets the nearest later target. For
    // header H then topics T1, T2 without checkNBHeader, H and T1 get next T1 and T2.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        it->targets.next = nextTarget;
        if (isNavigationTarget(*it->node, checkNBHeader)) {
            nextTarget = it->node;
        }
    }
    return nodes;
}

std::string breadcrumbOf(const core::TreeNode& node) {
    std::vector<const core::TreeNode*> ancestors;
    // Ancestors are gathered from the parent upward, then written in reverse so the root comes
    // first.
    for (const core::TreeNode* up = node.parent(); up != nullptr; up = up->parent()) {
        ancestors.push_back(up);
    }
    std::string crumbs;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        crumbs += "<a href=\"";
        crumbs += pageNameOf((*it)->item().FileName);
        crumbs += "\">";
        crumbs += (*it)->item().Name;
        // For root R, child C, node N: links to R's and C's pages, each followed by " > ", then
        // N's name unlinked.
        crumbs += "</a> > ";
    }
    crumbs += node.item().Name;
    return crumbs;
}

}  // namespace corvinel::pages
