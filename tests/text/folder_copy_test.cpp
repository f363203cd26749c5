#include "text/folder_copy.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/temp_folder.h"

namespace corvinel::text {
namespace {

using testing::TempFolder;

TEST(FolderCopy, CopiesEverythingReplacingFilesButNeverItselfIntoItself) {
    TempFolder folder;
    folder.write("src/a.txt", "new");
    folder.write("src/sub/b.txt", "b");
    folder.write("src/out/old.htm", "already built");
    std::filesystem::create_directory_symlink(".", folder / "src/loop");
    folder.write("dst/a.txt", "old");
    EXPECT_FALSE(copyFolder(folder / "src", folder / "dst", folder / "src/out").has_value());
    EXPECT_EQ(folder.read("dst/a.txt"), "new");
    EXPECT_EQ(folder.read("dst/sub/b.txt"), "b");
    EXPECT_FALSE(std::filesystem::exists(folder / "dst/out"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dst/loop"));  // a link, not a walk
    EXPECT_TRUE(isSameFolder(folder / "src/sub/..", folder / "src"));
    EXPECT_FALSE(isSameFolder(folder / "src", folder / "missing"));
}

TEST(FolderCopy, ReportsTheFirstFailureAfterCopyingWhatItCan) {
    TempFolder folder;
    folder.write("src/a.txt", "a");
    folder.write("src/b.txt", "b");
    folder.write("src/c/d.txt", "d");
    folder.write("src/e.txt", "e");
    std::filesystem::create_directories(folder / "dst/b.txt");  // a folder where a file goes
    folder.write("dst/c", "a file where a folder goes");

    const std::optional<FileError> failure = copyFolder(folder / "src", folder / "dst");

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->file(), folder / "dst/b.txt");
    EXPECT_FALSE(failure->reason().empty());
    EXPECT_EQ(folder.read("dst/a.txt"), "a");
    EXPECT_EQ(folder.read("dst/e.txt"), "e");
}

TEST(FolderCopy, NamesTheSourceThatCannotBeRead) {
    TempFolder folder;
    const std::optional<FileError> missingFolder = copyFolder(folder / "missing", folder / "dst");
    ASSERT_TRUE(missingFolder.has_value());
    EXPECT_EQ(missingFolder->file(), folder / "missing");
    EXPECT_EQ(missingFolder->reason(), systemReason(ENOENT));

    const std::optional<FileError> missingFile =
        copyFileReplacing(folder / "gone.txt", folder / "dst/gone.txt");
    ASSERT_TRUE(missingFile.has_value());
    EXPECT_EQ(missingFile->file(), folder / "gone.txt");

    folder.write("here.txt", "here");
    EXPECT_FALSE(copyFileReplacing(folder / "here.txt", folder / "dst/here.txt").has_value());
    EXPECT_EQ(folder.read("dst/here.txt"), "here");
}

}  // namespace
}  // namespace corvinel::text
