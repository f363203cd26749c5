/*
 * Tests createTempFile and TempFiles. createTempFile writes the given content to a new file named
 * "tmp" plus four uppercase hex digits and the extension inside a folder, reporting failure as
 * FileError. TempFiles collects paths and removes them on deleteAll or when destroyed, keeping
 * listed only the paths it could not remove.
 */
#include "text/temp_files.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::text {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

TEST(CreateTempFile, WritesNewFilesNamedTmpAndFourHexDigits) {
    TempFolder folder;
    std::set<fs::path> made;
    // Twenty files in one folder must all get distinct names, which the set's final size checks.
    for (int i = 0; i < 20; ++i) {
        const fs::path file = createTempFile(folder.path(), ".htm", "page " + std::to_string(i));
        EXPECT_EQ(file.parent_path(), folder.path());
        EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex("tmp[0-9A-F]{4}\\.htm")))
            << file;
        EXPECT_EQ(folder.read(file.filename()), "page " + std::to_string(i));
        made.insert(file);
    }
    EXPECT_EQ(made.size(), 20U);
}

TEST(CreateTempFile, AFolderThatCannotHoldItIsAnErrorNamingTheFile) {
    TempFolder folder;
    const fs::path missing = folder / "missing";
    try {
        createTempFile(missing, ".htm", "x");
        FAIL() << "no error for a missing folder";
    } catch (const FileError& error) {
        // The error names the file it tried to create, whose parent is the missing folder,
        // together with a non-empty system reason.
        EXPECT_EQ(error.file().parent_path(), missing);
        EXPECT_FALSE(error.reason().empty());
    }
}

TEST(TempFiles, DeletesEveryFileAndKeepsWhatCannotGo) {
    TempFolder folder;
    const fs::path first = folder.write("tmp0001.htm", "a");
    // A folder with something in it cannot be removed: it stands for a file in use.
    const fs::path stuck = folder / "tmp0002.htm";
    // Writing "inside" makes tmp0002.htm a non-empty folder, so the removal fails.
    folder.write("tmp0002.htm/inside", "b");
    const fs::path gone = folder / "tmp0003.htm";  // deleted by someone else already
    TempFiles files;
    files.add(first);
    files.add(stuck);
    files.add(gone);
    files.deleteAll();
    EXPECT_FALSE(fs::exists(first));
    // The path that never existed is dropped just like a deleted one, and only the stuck path
    // remains.
    EXPECT_EQ(files.files(), std::vector<fs::path>{stuck});

    fs::remove(stuck / "inside");
    // Once emptied, the folder goes on a second deleteAll, leaving the list empty.
    files.deleteAll();
    EXPECT_FALSE(fs::exists(stuck));
    EXPECT_TRUE(files.files().empty());
}

TEST(TempFiles, DeletesWhatIsLeftWhenItGoes) {
    TempFolder folder;
    const fs::path file = folder.write("tmp00AB.htm", "a");
    {
        TempFiles files;
        files.add(file);
    }
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace corvinel::text
