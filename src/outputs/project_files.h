#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/output_project.h"

namespace corvinel::outputs {

// The output files' stem, ProjectName, as a file name.
std::filesystem::path outputStem(const OutputProject& project);

// A path or file name on disk as Shift_JIS text for a project file; a name
// without a Shift_JIS form keeps its bytes.
std::string pathText(std::string_view onDisk);
void appendPathText(std::string& out, std::string_view onDisk);

// The text from the last "." of a file name on, lower-cased, as Windows
// names an extension (".tag" is the whole name's extension); empty without a dot.
std::string lowerExtension(std::string_view fileName);

// An entry of a folder: its name on disk, its kind.
struct FolderEntry {
    std::string fileName;
    bool isFolder;
};

// The entries of a folder in name order (the file system's own order differs
// between machines; outputs should not), hidden ones included; none when
// the folder cannot be read. Read with readdir: a project folder holds two
// files per topic, and a path object per entry would cost more than the rest
// of the file list.
// With keepFile, only the files it accepts (and every subfolder) are listed.
// Links to folders are left out, so a walk down the subfolders ends; a link
// to a file counts as the file.
std::vector<FolderEntry> sortedEntries(const std::filesystem::path& folder,
                                       bool (*keepFile)(std::string_view fileName) = nullptr);

// The names of the files (not subfolders) of a folder, in name order, as
// Shift_JIS text.
std::vector<std::string> sortedFileNames(const std::filesystem::path& folder);

}  // namespace corvinel::outputs
