#pragma once

#include <filesystem>
#include <optional>

#include "text/contained_path.h"
#include "text/file_error.h"

namespace corvinel::text {

// Copies source with everything inside it to target (created with its
// parents), replacing existing files and asking nothing; links inside are
// copied as links. Source and every link in it must lead to a place inside
// bounds: one that leads outside is refused (OutsideFolderError) and left
// out. A folder equivalent to skip is left out, so a target that lies
// inside source is never copied into itself. What can be copied is; the
// first failure is returned, naming the file or folder, none when all was.
[[nodiscard]] std::optional<FileError> copyFolder(const ContainingFolder& bounds,
                                                  const std::filesystem::path& source,
                                                  const std::filesystem::path& target,
                                                  const std::filesystem::path& skip = {});

// As above, bounded by the folder that holds source: the project folder for
// its subfolders, the theme library for a theme, a help's folder for its own.
[[nodiscard]] std::optional<FileError> copyFolder(const std::filesystem::path& source,
                                                  const std::filesystem::path& target,
                                                  const std::filesystem::path& skip = {});

// Whether the two paths name the same folder; any error means they do not.
bool isSameFolder(const std::filesystem::path& a, const std::filesystem::path& b) noexcept;

// Copies one file over target. The failure names the source when it cannot
// be read, else the target; none when the file was copied.
[[nodiscard]] std::optional<FileError> copyFileReplacing(const std::filesystem::path& source,
                                                         const std::filesystem::path& target);

}  // namespace corvinel::text
