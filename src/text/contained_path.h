#pragma once

#include <filesystem>
#include <optional>

#include "text/file_error.h"

namespace corvinel::text {

// A file or folder that, its links followed, lies outside the folder it was
// taken from: file() is the path as named.
class OutsideFolderError : public FileError {
  public:
    OutsideFolderError(std::filesystem::path file, const std::filesystem::path& resolved,
                       const std::filesystem::path& folder);
};

// The path as the system opens it: absolute, every link followed. A part
// that does not exist is kept as named after its resolved folder (a link
// that leads nowhere is followed to where it points). A link loop or a
// folder that cannot be searched throws FileError naming path.
std::filesystem::path followLinks(const std::filesystem::path& path);

// A folder whose files the program reads or copies: the project folder, the
// theme library or a help's own folder. A link inside it may lead anywhere,
// so what leads outside it is refused rather than read, copied or published.
class ContainingFolder {
  public:
    // An empty folder is the current one. Throws FileError when the folder
    // itself cannot be resolved.
    explicit ContainingFolder(std::filesystem::path folder);

    // As named, for joining names to it.
    const std::filesystem::path& folder() const noexcept { return m_folder; }

    // The path with its links followed; throws OutsideFolderError when that
    // lies outside the folder (FileError when it cannot be resolved).
    std::filesystem::path resolve(const std::filesystem::path& path) const;

    // resolve's failure without throwing; none when the path stays inside.
    std::optional<FileError> refusalOf(const std::filesystem::path& path) const;

  private:
    std::optional<std::filesystem::path> resolvedWithoutLinks(
        const std::filesystem::path& path) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_resolved;
};

}  // namespace corvinel::text
