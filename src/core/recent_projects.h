#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::core {

// Project file paths (Shift_JIS bytes), the most recently opened first.
class RecentProjects final {
  public:
    RecentProjects() = default;
    explicit RecentProjects(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

    // A missing file is an empty list.
    static RecentProjects load(const std::filesystem::path& file);
    // Creates the file's folder and writes one path per line.
    void save(const std::filesystem::path& file) const;

    // Removes the entry equal to path without regard to case, then puts path first.
    void moveToFront(std::string_view path);

    const std::vector<std::string>& paths() const noexcept { return m_paths; }

  private:
    std::vector<std::string> m_paths;
};

// Puts the project's full path first and writes the list to listFile. A list that cannot
// be written must not stop the project from opening: the error comes back as
// a warning.
std::optional<std::string> rememberRecentProject(RecentProjects& recent,
                                                 const std::filesystem::path& listFile,
                                                 const std::filesystem::path& projectFile);

// One entry of the recent-projects submenu.
struct RecentProjectEntry {
    std::string caption;  // the list position plus one, ":" and the path
    std::string path;     // the full path, opened when the entry is clicked
};

// The entries for the paths whose file exists, numbered by list position
// (a missing file leaves a gap); at most eleven.
std::vector<RecentProjectEntry> recentProjectEntries(
    const std::vector<std::string>& paths, const std::function<bool(const std::string&)>& exists);

// Whether the Shift_JIS path names an existing file.
bool sjisFileExists(const std::string& sjisPath);

}  // namespace corvinel::core
