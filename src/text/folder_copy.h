#pragma once

#include <filesystem>

namespace corvinel::text {

// Copies source with everything inside it to target (created with its
// parents), replacing existing files and asking nothing; links are copied as
// links. A folder equivalent to skip is left out, so a target that lies
// inside source is never copied into itself. Returns false when anything
// could not be copied; what could be copied is.
bool copyFolder(const std::filesystem::path& source, const std::filesystem::path& target,
                const std::filesystem::path& skip = {});

// Whether the two paths name the same folder; any error means they do not.
bool isSameFolder(const std::filesystem::path& a, const std::filesystem::path& b) noexcept;

// Copies one file over target; false when it failed.
bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace corvinel::text
