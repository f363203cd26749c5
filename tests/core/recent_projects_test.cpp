/*
 * Tests the list of recently opened projects. rememberRecentProject moves a path to the front,
 * replacing an entry that equals it without regard to case, then writes the list as CRLF lines. It
 * returns a warning only when that write fails. Loading a missing file gives an empty list, and
 * recentProjectEntries builds numbered menu captions for files that exist.
 */
#include "core/recent_projects.h"

#include <gtest/gtest.h>

#include <set>

#include "support/temp_folder.h"

namespace corvinel::core {
namespace {

using testing::TempFolder;

TEST(RecentProjects, MovesToFrontWithoutRegardToCase) {
    TempFolder program;
    RecentProjects recent({"/a/A.cprj", "/b/B.cprj"});
    // No warning comes back on success. "/B/b.CPRJ" replaces "/b/B.cprj" and moves to the front in
    // its new spelling.
    EXPECT_FALSE(rememberRecentProject(recent, program / "Settings/ReOpen.db", "/B/b.CPRJ"));
    EXPECT_EQ(recent.paths(), (std::vector<std::string>{"/B/b.CPRJ", "/a/A.cprj"}));
    EXPECT_EQ(program.read("Settings/ReOpen.db"), "/B/b.CPRJ\r\n/a/A.cprj\r\n");
    EXPECT_EQ(RecentProjects::load(program / "Settings/ReOpen.db").paths(), recent.paths());
    EXPECT_TRUE(RecentProjects::load(program / "none.db").paths().empty());
}

TEST(RecentProjects, ARelativeNameIsRememberedByItsFullPath) {
    TempFolder program;
    RecentProjects recent;
    // The user's settings folder does not exist yet on a first start.
    EXPECT_FALSE(rememberRecentProject(recent, program / "config/corvinel/Settings/ReOpen.db",
                                       "p/../x.cprj"));
    EXPECT_EQ(recent.paths(),
              std::vector<std::string>{(std::filesystem::current_path() / "x.cprj").string()});
}

TEST(RecentProjects, AListThatCannotBeWrittenIsOnlyAWarning) {
    TempFolder program;
    // A plain file named Settings blocks the folder, so the write fails. The warning names the
    // path, and the list in memory still holds the new entry.
    program.write("Settings", "a file where the folder should be");
    RecentProjects recent;
    const auto warning = rememberRecentProject(recent, program / "Settings/ReOpen.db", "/p/x.cprj");
    ASSERT_TRUE(warning.has_value());
    EXPECT_NE(warning->find("Settings"), std::string::npos);
    EXPECT_EQ(recent.paths().front(), "/p/x.cprj");
}

TEST(RecentProjects, MenuEntriesSkipMissingFilesAndStopAfterPositionTen) {
    const std::set<std::string> missing = {"B"};
    const auto exists = [&missing](const std::string& path) { return !missing.contains(path); };
    // A missing file is skipped but keeps its number, so "C" shows as "3:C". Of fifteen existing
    // paths, eleven entries are shown, the last captioned "11:p10".
    const auto entries = recentProjectEntries({"A", "B", "C"}, exists);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].caption, "1:A");
    EXPECT_EQ(entries[1].caption, "3:C");
    EXPECT_EQ(entries[1].path, "C");

    std::vector<std::string> fifteen;
    for (int i = 0; i < 15; ++i) {
        fifteen.push_back("p" + std::to_string(i));
    }
    const auto shown = recentProjectEntries(fifteen, exists);
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.back().caption, "11:p10");
}

}  // namespace
}  // namespace corvinel::core
