/*
 * Lists a folder with opendir and readdir, taking each entry's kind from d_type and calling stat
 * only when the kind is unknown or the entry is a link. readFolder serves both public functions;
 * its flag only decides whether a missing folder is empty or throws. Entries are sorted by name
 * before they are returned.
 */
#include "text/folder_listing.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>

#include "text/file_error.h"

namespace corvinel::text {

namespace fs = std::filesystem;

namespace {

struct CloseFolder {
    void operator()(DIR* stream) const noexcept { ::closedir(stream); }
};

FolderEntry entryOf(const fs::path& folder, const dirent& entry) {
    // A link's status is taken again, this time following it, so isFolder means the link leads to
    // a folder; the error is ignored, so a broken link gets false.
    FolderEntry result{entry.d_name, entry.d_type == DT_DIR, entry.d_type == DT_LNK};
    std::error_code error;
    if (entry.d_type == DT_UNKNOWN) {
        // symlink_status sees the link itself, not where it leads; on error the status is neither
        // kind, so both flags stay false.
        const fs::file_status status = fs::symlink_status(folder / result.name, error);
        result.isFolder = fs::is_directory(status);
        result.isLink = fs::is_symlink(status);
    }
    if (result.isLink) {
        result.isFolder = fs::is_directory(folder / result.name, error);
    }
    return result;
}

std::vector<FolderEntry> readFolder(const fs::path& folder, bool missingIsEmpty) {
    // CloseFolder closes the stream on every exit, thrown errors included.
    const std::unique_ptr<DIR, CloseFolder> stream(::opendir(folder.c_str()));
    if (!stream) {
        if (errno == ENOENT && missingIsEmpty) {
            return {};
        }
        throw FileError(folder, systemReason(errno));
    }
    std::vector<FolderEntry> entries;
    for (;;) {
        // readdir returns null both at the end and on error, so errno is cleared before each call
        // and only a nonzero value after it counts as failure.
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (entry == nullptr) {
            if (errno != 0) {
                throw FileError(folder, systemReason(errno));
            }
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            entries.push_back(entryOf(folder, *entry));
        }
    }
    // std::string compares bytes, so the order is the same on every machine, whatever the file
    // system returns.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace

std::vector<FolderEntry> listFolder(const fs::path& folder) {
    return readFolder(folder, false);
}

std::vector<FolderEntry> listFolderIfExists(const fs::path& folder) {
    return readFolder(folder, true);
}

}  // namespace corvinel::text
