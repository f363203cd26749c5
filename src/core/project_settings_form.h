#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/project.h"

namespace corvinel::core {

// One entry of the default-page list: a listed node's title and its record.
struct DefaultPageEntry {
    std::string name;
    const TTopicItem* item;
};

// Topics and headers with BookEdit, in tree order.
std::vector<DefaultPageEntry> defaultPageEntries(const ContentTree& tree);

// The first entry, or better the first whose FileName equals defaultpage
// exactly; none for an empty list.
std::optional<std::size_t> defaultPageSelection(const std::vector<DefaultPageEntry>& entries,
                                                const std::string& defaultpage);

// What the project settings dialog shows and edits.
struct ProjectSettingsForm {
    std::string Title;
    std::string Copyright;
    std::string Web;
    std::string deploy;
    std::string deployname;
    std::int32_t HelpType = 0;
    std::int32_t StartImageTopic = 0;
    std::int32_t StartImageHead = 0;
    std::int32_t NavWidth = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool GenNameTitle = false;
    std::vector<DefaultPageEntry> defaultPages;
    std::optional<std::size_t> defaultPageIndex;
};

ProjectSettingsForm fillProjectSettingsForm(const Project& project);

// OK: marks the project modified (also when nothing changed) and writes the
// form back; defaultpage keeps its value when no page is selected.
void applyProjectSettingsForm(Project& project, const ProjectSettingsForm& form);

}  // namespace corvinel::core
