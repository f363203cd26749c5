/*
 * Copies each tree node's context fields into a list on construction. edit changes that list by
 * index, and commit writes only Context and ContextNumber back through the project's tree. Entries
 * keep raw node pointers, so the tree must keep those nodes until commit.
 */
#include "core/context_id_editor.h"

namespace corvinel::core {

ContextIdEditor::ContextIdEditor(const ContentTree& tree) {
    m_entries.reserve(tree.size());
    tree.forEach([this](TreeNode& node) {
        const TTopicItem& item = node.item();
        m_entries.push_back({&node, item.Context, item.ContextNumber, item.Name, item.FileName});
    });
}

void ContextIdEditor::edit(std::size_t index, text::SjisText context,
                           text::SjisText contextNumber) {
    // at() throws std::out_of_range for an index past the list, so a bad row changes nothing.
    Entry& entry = m_entries.at(index);
    entry.Context = std::move(context);
    entry.ContextNumber = std::move(contextNumber);
}

void ContextIdEditor::commit(Project& project) const {
    project.setModified();
    for (const Entry& entry : m_entries) {
        project.tree().updateItem(*entry.node, [&entry](TTopicItem& item) {
            item.Context = entry.Context;
            item.ContextNumber = entry.ContextNumber;
        });
    }
}

}  // namespace corvinel::core
