#pragma once

#include <filesystem>
#include <string>

#include "outputs/output_file_names.h"
#include "outputs/output_project.h"

namespace corvinel::outputs {

// The Help 2 collection files; every value is XML-escaped.
std::string hxcText(const OutputProject& project);
std::string hxtText(const OutputProject& project);
std::string hxkText(const OutputProject& project);
std::string namedUrlIndexText(const OutputProject& project);
// The listed pages, then the publishable files found below the project folder.
std::string hxfText(const OutputProject& project);

// Writes PN.HxC, PN.HxT, PN.HxK, NamedURLIndex.HxK and PN.HxF into target.
// Throws text::FileError naming the file that failed.
void writeHelp2Files(const std::filesystem::path& target, const OutputProject& project);

// writeHelp2Files, then the pages.
void writeHelp2Collection(const std::filesystem::path& target, const OutputProject& project);

}  // namespace corvinel::outputs
