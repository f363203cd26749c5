#include "text/folder_copy.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(copyFolder(folder / "src", folder / "dst", folder / "src/out"));
    EXPECT_EQ(folder.read("dst/a.txt"), "new");
    EXPECT_EQ(folder.read("dst/sub/b.txt"), "b");
    EXPECT_FALSE(std::filesystem::exists(folder / "dst/out"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dst/loop"));  // a link, not a walk
    EXPECT_TRUE(isSameFolder(folder / "src/sub/..", folder / "src"));
    EXPECT_FALSE(isSameFolder(folder / "src", folder / "missing"));
    EXPECT_FALSE(copyFolder(folder / "missing", folder / "dst2"));
}

}  // namespace
}  // namespace corvinel::text
