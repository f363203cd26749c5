/*
 * Tests copyFolder, copyFileReplacing and isSameFolder. The copy functions return an optional
 * FileError instead of throwing: empty when everything arrived, otherwise the first failure,
 * reported after copying what they could. Symbolic links that stay inside the bounds are copied as
 * links. Links leading out are refused and nothing is made for them. Bounds wider than the
 * source's folder can be given as a ContainingFolder.
 */
#include "text/folder_copy.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/temp_folder.h"

namespace corvinel::text {
namespace {

using testing::TempFolder;

// The third argument keeps src/out out of the copy, so an output folder built inside the source is
// not copied into itself. The link src/loop points at its own folder and must be copied as a link,
// not walked.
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
    // The ".." is resolved before comparing, and a missing folder is never the same as an existing
    // one.
    EXPECT_TRUE(isSameFolder(folder / "src/sub/..", folder / "src"));
    EXPECT_FALSE(isSameFolder(folder / "src", folder / "missing"));
}

// Two clashes are set up: dst/b.txt is a folder where b.txt goes, and dst/c is a file where folder
// c goes. The failure reported is dst/b.txt, yet a.txt and e.txt still arrive, so copying carries
// on past a failure.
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
    // A missing source folder gives an error naming the source, with the ENOENT reason, rather
    // than naming the destination.
    const std::optional<FileError> missingFolder = copyFolder(folder / "missing", folder / "dst");
    ASSERT_TRUE(missingFolder.has_value());
    EXPECT_EQ(missingFolder->file(), folder / "missing");
    EXPECT_EQ(missingFolder->reason(), systemReason(ENOENT));

    const std::optional<FileError> missingFile =
        copyFileReplacing(folder / "gone.txt", folder / "dst/gone.txt");
    ASSERT_TRUE(missingFile.has_value());
    EXPECT_EQ(missingFile->file(), folder / "gone.txt");

    folder.write("here.txt", "here");
    // dst was never made in this test, so copyFileReplacing creates the destination's parent
    // folder itself.
    EXPECT_FALSE(copyFileReplacing(folder / "here.txt", folder / "dst/here.txt").has_value());
    EXPECT_EQ(folder.read("dst/here.txt"), "here");
}

// A theme whose folder, or a file or folder in it, is a link leading out of
// the project must not bring what lies there into an output.
TEST(FolderCopy, LinksLeadingOutOfTheBoundsAreRefusedAndTheRestIsCopied) {
    TempFolder folder;
    folder.write("outside/shadow", "secret");
    folder.write("project/theme/header.htm", "header");
    folder.write("project/other.css", "css");
    const auto link = [&](const char* target, const char* name) {
        std::filesystem::create_symlink(target, folder / "project" / name);
    };
    // From project/theme, a-file.htm and b-folder lead out to the outside folder, while
    // c-inside.css reaches project/other.css. linkedTheme, in the project itself, leads to the
    // outside folder.
    link("../../outside/shadow", "theme/a-file.htm");
    link("../../outside", "theme/b-folder");
    link("../other.css", "theme/c-inside.css");
    link("../outside", "linkedTheme");

    const std::optional<FileError> failure =
        copyFolder(folder / "project/theme", folder / "out/theme");
    // The first failure names a-file.htm, yet header.htm is copied and c-inside.css stays a link
    // with its relative target unchanged. symlink_status shows the refused entries were not even
    // made as links.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->file(), folder / "project/theme/a-file.htm");
    EXPECT_EQ(folder.read("out/theme/header.htm"), "header");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "out/theme/c-inside.css"), "../other.css");
    for (const char* refused : {"a-file.htm", "b-folder"}) {
        EXPECT_FALSE(std::filesystem::exists(
            std::filesystem::symlink_status(folder / "out/theme" / refused)))
            << refused;
    }

    // When the source itself is a link leading out, the refusal names the source and nothing below
    // it is copied.
    const std::optional<FileError> linkedFolder =
        copyFolder(folder / "project/linkedTheme", folder / "out/linkedTheme");
    ASSERT_TRUE(linkedFolder.has_value());
    EXPECT_EQ(linkedFolder->file(), folder / "project/linkedTheme");
    EXPECT_FALSE(std::filesystem::exists(folder / "out/linkedTheme/shadow"));

    // Bounds wider than the folder that holds the source let the link in.
    const ContainingFolder all(folder.path());
    // With the whole temp folder as bounds, the link to the outside folder is allowed and its file
    // arrives with its content.
    EXPECT_FALSE(copyFolder(all, folder / "project/linkedTheme", folder / "wide").has_value());
    EXPECT_EQ(folder.read("wide/shadow"), "secret");
}

}  // namespace
}  // namespace corvinel::text
