#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "outputs/output_project.h"

namespace corvinel::outputs {

// The HTML Help Workshop project: the contents (.hhc) and index (.hhk)
// sitemaps, the project file (.hhp) and its context-ID header (.h). Values
// in sitemap attributes are escaped so a title with "&", '"' or "<" still
// gives valid markup.
std::string hhcText(const OutputProject& project);
std::string hhkText(const OutputProject& project);
// The names the project file (.hhp) has the compiler open or write, as
// written there (Shift_JIS).
struct HtmlHelpNames {
    std::string projectFile;   // the .hhp itself
    std::string contentsFile;  // Contents file
    std::string indexFile;     // Index file
    std::string compiledFile;  // Compiled file
    std::optional<std::string> defaultTopic;
    std::vector<std::string> files;  // [FILES]: listed pages once each, then the theme's files
    std::size_t pageCount = 0;       // of files, how many are listed pages
};
HtmlHelpNames htmlHelpNames(const OutputProject& project);

// errorLogFile is written into the project file as the compiler's log. The
// compiler packs every listed file: a theme folder or theme file that leads
// outside the project through a link throws text::OutsideFolderError.
std::string hhpText(const OutputProject& project, const std::filesystem::path& errorLogFile);
// The "#define" lines: the whole .h file and the [MAP] section.
std::string contextMapText(const OutputProject& project);

// Writes PN.hhc, PN.hhk, PN.hhp and PN.h into target and returns the names
// the .hhp lists. Throws text::FileError naming the file that could not be
// written.
HtmlHelpNames writeHtmlHelpFiles(const std::filesystem::path& target, const OutputProject& project);

// writeHtmlHelpFiles, then the pages.
HtmlHelpNames writeHtmlHelpProject(const std::filesystem::path& target,
                                   const OutputProject& project);

}  // namespace corvinel::outputs
