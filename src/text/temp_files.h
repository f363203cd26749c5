#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace corvinel::text {

// Writes bytes to a new file "tmp" + four hexadecimal digits + extension in
// folder, created exclusively so an existing file is never overwritten.
// Throws text::FileError naming the file that could not be created.
std::filesystem::path createTempFile(const std::filesystem::path& folder,
                                     std::string_view extension, std::string_view bytes);

// Whether the user may create files in folder now (false on a read-only file
// system, also for root).
bool canWriteInto(const std::filesystem::path& folder) noexcept;

// The temporary pages handed to the panes, deleted once the panes are done
// with them. A file that cannot be deleted stays listed for the next try;
// whatever is listed when this goes is deleted then.
class TempFiles final {
  public:
    TempFiles() = default;
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;
    ~TempFiles() { deleteAll(); }

    void add(std::filesystem::path file) { m_files.push_back(std::move(file)); }
    // Newest first; no message for a file that stays.
    void deleteAll() noexcept;
    const std::vector<std::filesystem::path>& files() const noexcept { return m_files; }

  private:
    std::vector<std::filesystem::path> m_files;
};

}  // namespace corvinel::text
