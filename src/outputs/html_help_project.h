#pragma once

#include <filesystem>
#include <string>

#include "outputs/output_project.h"

namespace corvinel::outputs {

// The HTML Help Workshop project: the contents (.hhc) and index (.hhk)
// sitemaps, the project file (.hhp) and its context-ID header (.h). Values
// in sitemap attributes are escaped so a title with "&", '"' or "<" still
// gives valid markup.
std::string hhcText(const OutputProject& project);
std::string hhkText(const OutputProject& project);
// errorLogFile is written into the project file as the compiler's log.
std::string hhpText(const OutputProject& project, const std::filesystem::path& errorLogFile);
// The "#define" lines: the whole .h file and the [MAP] section.
std::string contextMapText(const OutputProject& project);

// Writes PN.hhc, PN.hhk, PN.hhp and PN.h into target. Throws
// text::FileError naming the file that could not be written.
void writeHtmlHelpFiles(const std::filesystem::path& target, const OutputProject& project);

// writeHtmlHelpFiles, then the pages.
void writeHtmlHelpProject(const std::filesystem::path& target, const OutputProject& project);

}  // namespace corvinel::outputs
