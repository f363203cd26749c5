#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/output_project.h"
#include "text/contained_path.h"

namespace corvinel::outputs {

// The output files' stem, ProjectName, as a file name.
std::filesystem::path outputStem(const OutputProject& project);

// A path or file name on disk as Shift_JIS text for a project file; a name
// without a Shift_JIS form keeps its bytes.
std::string pathText(std::string_view onDisk);
void appendPathText(std::string& out, std::string_view onDisk);

// The names of the files (not subfolders) of a folder inside bounds, in
// name order, as path text; none when the folder does not exist. A folder
// that cannot be listed throws text::FileError; the folder or a file in it
// that leads outside bounds through a link text::OutsideFolderError.
std::vector<std::string> sortedFileNames(const text::ContainingFolder& bounds,
                                         const std::filesystem::path& folder);

}  // namespace corvinel::outputs
