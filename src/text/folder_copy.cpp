/*
 * Copies a folder tree by recursing through copyContent. Each level is created at the target and
 * listed with listFolder. Plain files go through copyFileReplacing, links are recreated as links
 * once bounds allows them, and subfolders are descended into unless they are skip. A failure never
 * stops the walk: each step returns an optional FileError and keepFirst holds only the earliest,
 * in name order. The path-only copyFolder derives bounds from source's parent and turns a thrown
 * FileError into a returned one.
 */
#include "text/folder_copy.h"

#include <unistd.h>

#include <system_error>
#include <utility>
#include <vector>

#include "text/folder_listing.h"

namespace corvinel::text {

namespace fs = std::filesystem;

namespace {

// The failure argument is evaluated before this call, so the copy it comes from still runs even
// when a failure is already held.
void keepFirst(std::optional<FileError>& first, std::optional<FileError> failure) {
    if (!first && failure) {
        first = std::move(failure);
    }
}

std::optional<FileError> copyLink(const fs::path& source, const fs::path& target) {
    std::error_code error;
    // The old target is removed first because copy_symlink does not replace an existing entry; the
    // copy call resets error, so a target that was missing is no failure.
    fs::remove(target, error);
    fs::copy_symlink(source, target, error);
    if (error) {
        return FileError(target, systemReason(error.value()));
    }
    return std::nullopt;
}

// Source lies inside bounds already: only a link in it can lead out.
std::optional<FileError> copyContent(const ContainingFolder& bounds, const fs::path& source,
                                     const fs::path& target, const fs::path& skip) {
    std::error_code error;
    fs::create_directories(target, error);
    if (error) {
        return FileError(target, systemReason(error.value()));
    }
    std::vector<FolderEntry> entries;
    try {
        entries = listFolder(source);
    } catch (const FileError& failure) {
        return failure;
    }
    std::optional<FileError> first;
    for (const FolderEntry& entry : entries) {
        const fs::path from = source / entry.name;
        const fs::path to = target / entry.name;
        // Links are tested before folders, so a link to a folder is copied as a link and never
        // followed.
        if (entry.isLink) {
            auto refusal = bounds.refusalOf(from);
            keepFirst(first, refusal ? std::move(refusal) : copyLink(from, to));
        } else if (entry.isFolder) {
            // An empty skip skips nothing; fs::equivalent compares file identity, so a differently
            // spelled path to the skip folder is still left out.
            if (skip.empty() || !isSameFolder(from, skip)) {
                keepFirst(first, copyContent(bounds, from, to, skip));
            }
        } else {
            keepFirst(first, copyFileReplacing(from, to));
        }
    }
    return first;
}

}  // namespace

bool isSameFolder(const fs::path& a, const fs::path& b) noexcept {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

std::optional<FileError> copyFileReplacing(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    if (!error) {
        return std::nullopt;
    }
    // access decides which path the failure names: an unreadable source is named itself, while a
    // readable source with, say, a read-only target folder names the target.
    const bool sourceReadable = ::access(source.c_str(), R_OK) == 0;
    return FileError(sourceReadable ? target : source, systemReason(error.value()));
}

std::optional<FileError> copyFolder(const ContainingFolder& bounds, const fs::path& source,
                                    const fs::path& target, const fs::path& skip) {
    if (auto refusal = bounds.refusalOf(source)) {
        return refusal;
    }
    return copyContent(bounds, source, target, skip);
}

std::optional<FileError> copyFolder(const fs::path& source, const fs::path& target,
                                    const fs::path& skip) {
    try {
        // Source "a/b" is bounded by "a", while a bare "b" has no parent path and is bounded by
        // the working folder; a FileError from the constructor is caught below.
        const ContainingFolder bounds(source.has_parent_path() ? source.parent_path()
                                                               : fs::path("."));
        return copyFolder(bounds, source, target, skip);
    } catch (const FileError& failure) {
        return failure;
    }
}

}  // namespace corvinel::text
