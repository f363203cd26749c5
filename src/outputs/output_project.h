#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/content_tree.h"
#include "core/project.h"
#include "core/project_settings.h"
#include "pages/long_date.h"

namespace corvinel::outputs {

// What the writers read of the open project. Texts are Shift_JIS bytes.
struct OutputProject {
    std::filesystem::path folder;  // the project folder
    std::string name;              // ProjectName, the stem of every output file
    const core::ProjectSettings& settings;
    const core::ContentTree& tree;
    bool checkNBHeader = false;  // headers with a page of their own are previous/next targets
    pages::LongDateSource today;

    static OutputProject of(const core::Project& project, bool checkNBHeader,
                            pages::LongDateSource today);
    // With the program's own settings: CheckNBHeader from the program
    // folder's "Setting.ini" and today's date in the user's regional form.
    static OutputProject withProgramSettings(const core::Project& project,
                                             const std::filesystem::path& programFolder);

    // The page that opens first: defaultpage as a page name when set, else
    // the page of the first listed node in display order, else none.
    std::optional<std::string> defaultPage() const;
};

}  // namespace corvinel::outputs
