#pragma once

#include <string>
#include <vector>

#include "core/project.h"

namespace corvinel::core {

// The context-ID list of every node in tree order. Edits stay in the list
// until commit; dropping the editor (cancel) changes nothing.
class ContextIdEditor final {
  public:
    struct Entry {
        TreeNode* node;
        text::SjisText Context;
        text::SjisText ContextNumber;
        text::SjisText Name;      // shown only
        text::SjisText FileName;  // shown only
    };

    explicit ContextIdEditor(const ContentTree& tree);

    const std::vector<Entry>& entries() const noexcept { return m_entries; }
    // Values are stored as given: empty, non-numeric and duplicates alike.
    void edit(std::size_t index, text::SjisText context, text::SjisText contextNumber);

    // OK: marks the project modified and writes Context and ContextNumber back.
    void commit(Project& project) const;

  private:
    std::vector<Entry> m_entries;
};

}  // namespace corvinel::core
