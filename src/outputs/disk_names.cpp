/*
 * Converts names between the disk and the Shift_JIS text of project files. outputStem turns the
 * project name into a file-system name, pathText and appendPathText go the other way, and
 * sortedFileNames lists a folder's files as such text.
 */
#include "outputs/disk_names.h"

#include <algorithm>

#include "text/folder_listing.h"
#include "text/sjis.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

fs::path outputStem(const OutputProject& project) {
    return fs::path(text::sjisToUtf8(project.name));
}

std::string pathText(std::string_view onDisk) {
    std::string text;
    appendPathText(text, onDisk);
    return text;
}

void appendPathText(std::string& out, std::string_view onDisk) {
    if (std::all_of(onDisk.begin(), onDisk.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.append(onDisk);  // the usual case, without a conversion
        return;
    }
    out.append(text::utf8ToSjisOrKeep(onDisk));
}

std::vector<std::string> sortedFileNames(const text::ContainingFolder& bounds,
                                         const fs::path& folder) {
    // The result is unused: the call is made for the error it throws on a folder that leads
    // outside bounds, before anything is listed. The same check runs below for each linked file.
    static_cast<void>(bounds.resolve(folder));
    std::vector<std::string> names;
    for (const text::FolderEntry& entry : text::listFolderIfExists(folder)) {
        if (!entry.isFolder) {
            if (entry.isLink) {
                static_cast<void>(bounds.resolve(folder / entry.name));
            }
            names.push_back(pathText(entry.name));
        }
    }
    return names;
}

}  // namespace corvinel::outputs
