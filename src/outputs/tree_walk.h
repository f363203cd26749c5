#pragma once

#include "core/content_tree.h"

namespace corvinel::outputs {

// Calls enter(node) for every node in display order and leave(node) once
// its whole branch is done, so nested markup can close. Iterative: a deep
// tree costs no stack.
template <typename Enter, typename Leave>
void walkTree(const core::ContentTree& tree, Enter enter, Leave leave) {
    const core::TreeNode* node = tree.firstRoot();
    while (node != nullptr) {
        enter(*node);
        if (node->hasChildren()) {
            node = node->firstChild();
            continue;
        }
        while (node != nullptr) {
            leave(*node);
            if (const core::TreeNode* next = tree.nextSibling(*node)) {
                node = next;
                break;
            }
            node = node->parent();
        }
    }
}

}  // namespace corvinel::outputs
