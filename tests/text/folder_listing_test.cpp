/*
 * Tests that listFolder returns every entry of a folder, hidden names and symbolic links included,
 * sorted by name and marked both as folder or file and as link or not. It also tests that a folder
 * which cannot be listed raises a FileError carrying the path and the system reason.
 * listFolderIfExists gives an empty list for a missing folder but still throws for a path that is
 * a plain file.
 */
#include "text/folder_listing.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::text {
namespace {

using testing::TempFolder;

TEST(FolderListing, GivesEveryEntryInNameOrderWithItsKind) {
    TempFolder folder;
    folder.write("b.htm", "");
    folder.write(".hidden", "");
    folder.write("sub/inner.htm", "");
    // The link points back at its own folder, so it is reported as a folder link, and the expected
    // rows show it is listed without being descended into.
    std::filesystem::create_directory_symlink(".", folder / "loop");
    std::filesystem::create_symlink("b.htm", folder / "a-link.htm");
    // A link whose target does not exist is still listed, and counts as a file rather than a
    // folder.
    std::filesystem::create_symlink("nowhere", folder / "dangling");

    std::vector<std::string> rows;
    for (const FolderEntry& entry : listFolder(folder.path())) {
        rows.push_back(entry.name + (entry.isFolder ? " folder" : " file") +
                       (entry.isLink ? " link" : ""));
    }
    // Rows come back in byte order, so "." sorts before "a", and "sub" appears once without its
    // inner file.
    EXPECT_EQ(rows, (std::vector<std::string>{".hidden file", "a-link.htm file link",
                                              "b.htm file", "dangling file link",
                                              "loop folder link", "sub folder"}));
}

TEST(FolderListing, AFolderThatCannotBeListedThrowsNamingIt) {
    TempFolder folder;
    folder.write("file.txt", "");
    // The missing name must fail with ENOENT and the plain file with ENOTDIR.
    for (const char* name : {"missing", "file.txt"}) {
        try {
            listFolder(folder / name);
            ADD_FAILURE() << name << " was listed";
        } catch (const FileError& error) {
            EXPECT_EQ(error.file(), folder / name);
            EXPECT_EQ(error.reason(),
                      systemReason(std::string_view(name) == "missing" ? ENOENT : ENOTDIR));
        }
    }
    EXPECT_TRUE(listFolderIfExists(folder / "missing").empty());
    EXPECT_THROW(listFolderIfExists(folder / "file.txt"), FileError);
}

}  // namespace
}  // namespace corvinel::text
