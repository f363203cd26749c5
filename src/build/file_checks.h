#pragma once

#include <filesystem>
#include <system_error>

namespace corvinel::build {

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

}  // namespace corvinel::build
