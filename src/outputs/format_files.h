#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "outputs/html_help_project.h"
#include "outputs/output_project.h"

namespace corvinel::outputs {

// What writeFormatFiles wrote that a build goes on with.
struct FormatFiles {
    std::optional<HtmlHelpNames> htmlHelp;  // HelpType 0 and 3: what the .hhp names
};

// The files of one HelpType and the pages, written into the project folder
// as a build does before it starts the outside tool: 0 and 3 the HTML Help
// Workshop project, 1 the JavaHelp set, 2 the Help 2 collection. Any other
// type throws std::invalid_argument.
FormatFiles writeFormatFiles(std::int32_t helpType, const OutputProject& project);

// The export command: the HTML Help Workshop project and the pages in
// chosenFolder/Title (chosenFolder itself for an empty title), created with
// its parents. Returns that folder. A Title that is not a plain folder name
// throws text::UnsafeNameError: it would lead out of the chosen folder.
std::filesystem::path exportHtmlHelpProject(const std::filesystem::path& chosenFolder,
                                            const OutputProject& project);

}  // namespace corvinel::outputs
