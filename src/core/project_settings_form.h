#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/project.h"

namespace corvinel::core {

// One entry of the default-page list: a listed node's title and its record.
struct DefaultPageEntry {
    text::SjisText name;
    const TTopicItem* item;
};

// Topics and headers with BookEdit, in tree order.
std::vector<DefaultPageEntry> defaultPageEntries(const ContentTree& tree);

// The first entry, or better the first whose FileName equals defaultpage
// exactly; none for an empty list.
std::optional<std::size_t> defaultPageSelection(const std::vector<DefaultPageEntry>& entries,
                                                const text::SjisText& defaultpage);

// What the project settings dialog shows and edits: the settings (of which
// it leaves ContextUpdate, Theme and defaultpage alone) and the page list.
struct ProjectSettingsForm {
    ProjectSettings values;
    std::vector<DefaultPageEntry> defaultPages;
    std::optional<std::size_t> defaultPageIndex;
};

ProjectSettingsForm fillProjectSettingsForm(const Project& project);

// OK: marks the project modified (also when nothing changed) and writes the
// form back; defaultpage keeps its value when no page is selected.
void applyProjectSettingsForm(Project& project, const ProjectSettingsForm& form);

}  // namespace corvinel::core
