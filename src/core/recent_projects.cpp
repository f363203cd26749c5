/*
 * Keeps the recent-projects list as Shift_JIS path lines in a file and turns it into menu entries.
 * rememberRecentProject makes the path absolute and normalized, converts it to Shift_JIS, moves it
 * to the front and saves the whole list. It returns failures as warning text instead of throwing.
 * recentProjectEntries filters the stored paths with an existence test supplied by the caller,
 * such as sjisFileExists.
 */
#include "core/recent_projects.h"

#include <algorithm>

#include "text/file_error.h"
#include "text/files.h"
#include "text/sjis.h"

namespace corvinel::core {

namespace {

// A zero-based index: position 10 is the eleventh path.
constexpr std::size_t kLastShownPosition = 10;

}  // namespace

RecentProjects RecentProjects::load(const std::filesystem::path& file) {
    const auto bytes = text::readFileIfExists(file);
    // Every line of the file is kept; nothing here limits the list's length.
    return bytes ? RecentProjects(text::splitLines(*bytes)) : RecentProjects{};
}

void RecentProjects::save(const std::filesystem::path& file) const {
    // On the first start the user's settings folder is not there yet either.
    text::createFolders(file.parent_path());
    text::writeLines(file, m_paths);
}

void RecentProjects::moveToFront(std::string_view path) {
    // The match ignores case, so "C:\Help\A.cprj" and "c:\help\a.cprj" are one entry. Only the
    // first match is removed, so duplicates already in the file stay.
    const auto same = std::find_if(
        m_paths.begin(), m_paths.end(),
        [path](const std::string& entry) { return text::equalsIgnoreCase(entry, path); });
    if (same != m_paths.end()) {
        m_paths.erase(same);
    }
    m_paths.insert(m_paths.begin(), std::string(path));
}

std::optional<std::string> rememberRecentProject(RecentProjects& recent,
                                                 const std::filesystem::path& listFile,
                                                 const std::filesystem::path& projectFile) {
    // A relative name would open another project from another folder.
    const auto fullPath = std::filesystem::absolute(projectFile).lexically_normal();
    const auto sjisPath = text::utf8ToSjis(fullPath.string());
    // An empty result means the path has a character Shift_JIS cannot hold.
    if (!sjisPath) {
        return fullPath.string() + ": パスに Shift_JIS で表せない文字があるため履歴に残せません";
    }
    recent.moveToFront(*sjisPath);
    try {
        recent.save(listFile);
    } catch (const text::FileError& error) {
        // Only text::FileError becomes a warning. The list in memory already has the path first
        // even though the file was not written.
        return std::string(error.what());
    }
    return std::nullopt;
}

std::vector<RecentProjectEntry> recentProjectEntries(
    const std::vector<std::string>& paths, const std::function<bool(const std::string&)>& exists) {
    std::vector<RecentProjectEntry> entries;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!exists(paths[i])) {
            continue;
        }
        // Captions keep the list position. With paths A, B and C where B is missing, the captions
        // are "1:A" and "3:C".
        entries.push_back({std::to_string(i + 1) + ":" + paths[i], paths[i]});
        // The loop stops after adding an entry whose index is 10 or more. With fifteen existing
        // paths this gives "1:" to "11:". If index 10 is missing, the eleventh entry is "12:".
        if (i >= kLastShownPosition) {
            break;
        }
    }
    return entries;
}

bool sjisFileExists(const std::string& sjisPath) {
    std::error_code error;
    // The error_code form returns false instead of throwing for a missing or unreadable path. A
    // folder also gives false.
    return std::filesystem::is_regular_file(text::sjisToUtf8(sjisPath), error);
}

}  // namespace corvinel::core
