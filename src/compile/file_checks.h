#pragma once

#include <filesystem>
#include <system_error>

#include "text/file_error.h"

namespace corvinel::compile {

// Whether a file (or a link to one) is there; any error counts as no.
inline bool isExistingFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Whether a folder (or a link to one) is there; any error counts as no.
inline bool isExistingFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Removes what an earlier build left where a tool writes, so only this run's
// file can count as made. Throws text::FileError when it cannot.
inline void removeLeftover(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::remove(path, error) && error) {
        throw text::FileError(path, text::systemReason(error.value()));
    }
}

}  // namespace corvinel::compile
