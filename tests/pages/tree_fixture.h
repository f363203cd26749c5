#pragma once

#include <string>

#include "core/content_tree.h"
#include "support/temp_folder.h"

namespace corvinel::testing {

// Adds a node to an in-memory tree; titles are written in UTF-8 and stored
// as Shift_JIS, the topic file is named after the given stem.
inline core::TreeNode& addNode(core::ContentTree& tree, core::TreeNode* parent,
                               core::TopicKind kind, const std::string& name,
                               const std::string& stem, bool bookEdit = false) {
    core::TTopicItem item;
    item.Kind = kind;
    item.Name = sjisText(name);
    item.KeyWord = sjisText(name);
    item.FileName = text::SjisText(stem + ".db");
    item.Context = text::SjisText("IDH_" + stem);
    item.ContextNumber = text::SjisText("1" + stem);
    item.BookEdit = bookEdit;
    item.ImageIndex = kind == core::kHeader ? 0 : 8;
    return tree.appendChild(parent, std::move(item));
}

}  // namespace corvinel::testing
