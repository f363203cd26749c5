#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "outputs/output_project.h"

namespace corvinel::outputs {

// The output files' stem, ProjectName, as a file name.
std::filesystem::path outputStem(const OutputProject& project);

// A path on disk as Shift_JIS text for a project file; a name without a
// Shift_JIS form keeps its bytes.
std::string pathText(const std::filesystem::path& path);

// The text from the last "." of the file name on, lower-cased, as Windows
// names an extension (".tag" is the whole name's extension); empty without a dot.
std::string lowerExtension(const std::filesystem::path& file);

// The entries of a folder in name order (the file system's own order differs
// between machines; outputs should not), hidden ones included; none when
// the folder cannot be read.
std::vector<std::filesystem::directory_entry> sortedEntries(const std::filesystem::path& folder);

// The names of the files (not subfolders) of a folder, in name order, as
// Shift_JIS text.
std::vector<std::string> sortedFileNames(const std::filesystem::path& folder);

}  // namespace corvinel::outputs
