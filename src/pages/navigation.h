#pragma once

#include <string>
#include <vector>

#include "core/content_tree.h"

namespace corvinel::pages {

// The pages that a page's previous and next links lead to; null for none.
struct NavigationTargets {
    const core::TreeNode* previous = nullptr;
    const core::TreeNode* next = nullptr;
};

enum class Direction { Previous, Next };

// Every node that is not a header is a target of the previous/next links;
// with checkNBHeader a header carrying its own page is one too.
bool isNavigationTarget(const core::TreeNode& node, bool checkNBHeader) noexcept;

// The node just above in display order: the previous sibling's last
// descendant, else the parent; null for the first node.
const core::TreeNode* previousInTreeOrder(const core::ContentTree& tree,
                                          const core::TreeNode& node) noexcept;

// The first target from start on (start included), walking the display
// order in the direction; null when the walk runs off the tree.
const core::TreeNode* findNavigationNode(const core::ContentTree& tree, const core::TreeNode* start,
                                         Direction direction, bool checkNBHeader) noexcept;

// The targets of one page: never the node itself, whatever its kind.
NavigationTargets navigationTargetsOf(const core::ContentTree& tree, const core::TreeNode& node,
                                      bool checkNBHeader) noexcept;

// Every node in display order with its targets, found in one pass each way
// (walking from every node would be quadratic where targets are sparse).
struct NavigatedNode {
    const core::TreeNode* node;
    NavigationTargets targets;
};
std::vector<NavigatedNode> navigateTree(const core::ContentTree& tree, bool checkNBHeader);

// The breadcrumb "Navi": a link to each ancestor's page from the root down,
// each followed by " > ", then the node's own name.
std::string breadcrumbOf(const core::TreeNode& node);

}  // namespace corvinel::pages
