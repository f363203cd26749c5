#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvinel::text {

// An entry of a folder as readdir gives it.
struct FolderEntry {
    std::string name;  // the name on disk, without the folder
    bool isFolder;     // a folder, or a link that leads to one
    bool isLink;
};

// The entries of a folder in name order (the file system's own order differs
// between machines; what is made from a listing should not), hidden ones
// included, "." and ".." left out. A folder that cannot be listed throws
// FileError naming it with the system's reason.
// Read with readdir and a stat only for links and for file systems that do
// not give the kind: a project folder holds two files per topic, and a path
// object per entry would cost more than the rest of a file list.
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder);

// As listFolder, but a folder that does not exist has no entries.
std::vector<FolderEntry> listFolderIfExists(const std::filesystem::path& folder);

}  // namespace corvinel::text
