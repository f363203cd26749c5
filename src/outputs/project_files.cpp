/*
 * Lists project folders and turns on-disk names into project-file text. sortedEntries reads a
 * folder with readdir, skips links to folders and sorts by name; sortedFileNames keeps only the
 * files of that list and passes each name through pathText. outputStem and lowerExtension work on
 * single names without touching the disk.
 */
#include "outputs/project_files.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "text/sjis.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

fs::path outputStem(const OutputProject& project) {
    // project.name is Shift_JIS bytes; the path gets its UTF-8 form.
    return fs::path(text::sjisToUtf8(project.name));
}

std::string pathText(std::string_view onDisk) {
    std::string text;
    appendPathText(text, onDisk);
    return text;
}

void appendPathText(std::string& out, std::string_view onDisk) {
    // Pure ASCII bytes are the same in UTF-8 and Shift_JIS, so they are copied as they are; any
    // byte of 0x80 or above sends the whole name through the conversion.
    if (std::all_of(onDisk.begin(), onDisk.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.append(onDisk);  // the usual case, without a conversion
        return;
    }
    out.append(text::utf8ToSjisOrKeep(onDisk));
}

std::string lowerExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    // Only the last dot counts: "Help.Page.HTM" gives ".htm", "name" gives "".
    return dot == std::string_view::npos ? std::string() : text::toLowerAscii(fileName.substr(dot));
}

std::vector<FolderEntry> sortedEntries(const fs::path& folder,
                                       bool (*keepFile)(std::string_view fileName)) {
    std::vector<FolderEntry> entries;
    // closedir runs on every exit, including an exception from push_back.
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(folder.c_str()), ::closedir);
    if (!stream) {
        return entries;
    }
    while (const dirent* entry = ::readdir(stream.get())) {
        const std::string_view fileName = entry->d_name;
        if (fileName == "." || fileName == "..") {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        bool isLink = entry->d_type == DT_LNK;
        // Some file systems report no type; symlink_status does not follow a link, so a link is
        // still seen as a link.
        if (entry->d_type == DT_UNKNOWN) {
            std::error_code error;
            const fs::file_status status = fs::symlink_status(folder / fileName, error);
            isFolder = fs::is_directory(status);
            isLink = fs::is_symlink(status);
        }
        // A link to a folder is not walked: one to an ancestor never ends.
        std::error_code error;
        // is_directory follows the link, so only links whose target is a folder are dropped.
        if (isLink && fs::is_directory(folder / fileName, error)) {
            continue;
        }
        if (isFolder || keepFile == nullptr || keepFile(fileName)) {
            entries.push_back({std::string(fileName), isFolder});
        }
    }
    // Byte order, so "Zeta" sorts before "alpha".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.fileName < b.fileName; });
    return entries;
}

std::vector<std::string> sortedFileNames(const fs::path& folder) {
    std::vector<std::string> names;
    // Sorted by the on-disk bytes before conversion, so the order does not depend on the Shift_JIS
    // form.
    for (FolderEntry& entry : sortedEntries(folder)) {
        if (!entry.isFolder) {
            names.push_back(pathText(entry.fileName));
        }
    }
    return names;
}

}  // namespace corvinel::outputs
