#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/lines.h"

namespace corvinel::text {

// Whole-file reads and writes; every failure throws FileError naming the file.
std::string readFile(const std::filesystem::path& file);
Lines readLines(const std::filesystem::path& file);
// None when the file does not exist; any other failure throws.
std::optional<std::string> readFileIfExists(const std::filesystem::path& file);

// Writes through a temporary file in the same folder, flushed to disk, then
// renamed over the target and the folder flushed, so neither a crash nor a
// power loss leaves a half-written file or loses the rename.
void writeFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// Many files replaced atomically in two steps, so that a failure while
// writing them (a full disk) changes none: stage() writes each to a flushed
// temporary beside it, commit() renames them all over their targets and
// flushes their folders once each. What is not committed is removed when the
// object goes. Failures throw FileError naming the target.
class StagedFiles final {
  public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    void stage(const std::filesystem::path& file, std::string_view bytes);
    void commit();

  private:
    struct Staged {
        std::filesystem::path temporary;
        std::filesystem::path file;
    };
    std::vector<Staged> m_staged;
};

// Flushes the folder's entries (names made, renamed or removed) to disk.
void syncFolder(const std::filesystem::path& folder);

// As writeFileAtomic, but leaves the file alone when it already holds exactly
// these bytes (currentBytes: what the caller read from it, none when it did not exist).
void writeFileIfChanged(const std::filesystem::path& file, std::string_view bytes,
                        std::optional<std::string_view> currentBytes);

// Creates the file only when it does not exist yet; false when it exists.
// The bytes are written and flushed before it returns; a failure removes
// the new file and throws FileError.
bool createNewFile(const std::filesystem::path& file, std::string_view bytes);

void writeLines(const std::filesystem::path& file, const Lines& lines);

// Writes bytes over the file in place (created when missing), neither
// flushed nor atomic, as cp does: for files that every build makes anew from
// the project, such as composed pages, where the flush and rename of an
// atomic write would cost many times the write and a crash costs only a rebuild.
// A file that already holds these bytes is left alone, its times too, so a
// rebuild after a small change writes only what changed.
void writeDerivedFile(const std::filesystem::path& file, std::string_view bytes);

// Flushes to disk everything written to the file system that holds folder:
// one wait for many files written by writeDerivedFile. Throws FileError.
void syncFileSystem(const std::filesystem::path& folder);

// The folder and its missing parents; an existing folder is no error.
void createFolders(const std::filesystem::path& folder);

// The temporary files that writeFileAtomic left in folder (not below it)
// when a save was killed: ours by their name, and older than the running
// program, since a newer one may be another instance's save in progress.
// Sorted; a folder that cannot be read has none.
std::vector<std::filesystem::path> leftoverTemporaryFiles(const std::filesystem::path& folder);

// Removes leftoverTemporaryFiles(folder); one that cannot be removed stays.
void removeLeftoverTemporaryFiles(const std::filesystem::path& folder) noexcept;

}  // namespace corvinel::text
