#pragma once

#include <string>
#include <string_view>

#include "core/content_tree.h"
#include "core/project_settings.h"
#include "pages/long_date.h"
#include "pages/navigation.h"

namespace corvinel::pages {

// What one page's markers refer to: its record ("TipTitle"), its node
// ("Navi") and the targets of its previous/next links. Any may be absent.
struct PageSubject {
    const core::TTopicItem* item = nullptr;
    const core::TreeNode* node = nullptr;
    NavigationTargets targets;

    // The subject of node (may be null) with item, its targets found by
    // walking the tree.
    static PageSubject of(const core::ContentTree& tree, const core::TreeNode* node,
                          const core::TTopicItem* item, bool checkNBHeader);
};

// The template variables of a project: settings are read at expansion time,
// the date anew for every marker.
class TemplateValues {
  public:
    TemplateValues(const core::ProjectSettings& settings, LongDateSource today)
        : m_settings(settings), m_today(std::move(today)) {}
    // The settings are held by reference: a temporary would be gone at expansion.
    TemplateValues(const core::ProjectSettings&& settings, LongDateSource today) = delete;

    // The value of one variable; unknown names, in any other letter case too, are empty.
    std::string valueOf(std::string_view name, const PageSubject& subject) const;

    // Every marker of text replaced by its value.
    std::string expand(std::string_view text, const PageSubject& subject) const;

  private:
    const core::ProjectSettings& m_settings;
    LongDateSource m_today;
};

}  // namespace corvinel::pages
