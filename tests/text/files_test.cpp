/*
 * Tests the file helpers from text/files.h against real files in a temp folder. Inode numbers show
 * whether a write replaced the file by renaming a new one over it or rewrote it in place.
 * Modification times show whether a write happened at all. Each failure must be a FileError naming
 * the file and, where checked, the reason. Temporary files left by killed saves are recognised by
 * name, place, kind and age.
 */
#include "text/files.h"

#include <chrono>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::text {
namespace {

using testing::TempFolder;

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTemporary) {
    TempFolder folder;
    const auto file = folder.write("a.txt", "old");
    ::chmod(file.c_str(), 0640);
    // The 0640 mode set just before must survive the replacement, and counting the folder's
    // entries afterwards must give one, so no temporary stays beside the file.
    writeFileAtomic(file, "new bytes");
    EXPECT_EQ(readFile(file), "new bytes");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(Files, FailuresNameTheFileAndTheReason) {
    TempFolder folder;
    try {
        readFile(folder / "missing.txt");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), folder / "missing.txt");
        EXPECT_EQ(error.reason(), "ファイルまたはフォルダーがありません");
    }
    // An atomic write does not create missing parent folders, and reading a folder fails too.
    EXPECT_THROW(writeFileAtomic(folder / "no" / "such" / "x.txt", "x"), FileError);
    EXPECT_THROW(readFile(folder.path()), FileError);
}

// The struct is zero-initialised, so a failed stat yields inode 0.
ino_t inodeOf(const std::filesystem::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_ino;
}

TEST(Files, WriteIfChangedSkipsEqualBytesButCreatesMissingFiles) {
    TempFolder folder;
    const auto file = folder / "x.txt";
    // With no known old content (nullopt), the empty bytes are still written, which creates the
    // file.
    writeFileIfChanged(file, "", std::nullopt);
    ASSERT_TRUE(std::filesystem::exists(file));
    // An atomic write renames a new file over the old one: a new inode.
    const ino_t first = inodeOf(file);
    // The third argument is compared with the new bytes. Equal ("" and "") skips the write and
    // keeps the inode; "y" against "" writes.
    writeFileIfChanged(file, "", std::string_view(""));
    EXPECT_EQ(inodeOf(file), first);
    writeFileIfChanged(file, "y", std::string_view(""));
    EXPECT_NE(inodeOf(file), first);
    EXPECT_EQ(readFile(file), "y");
}

TEST(Files, DerivedWriteReplacesContentInPlaceAndNamesTheFileOnFailure) {
    TempFolder folder;
    const auto file = folder.write("page.htm", "a longer old content");
    const ino_t inode = inodeOf(file);
    // Shorter, longer, then empty content each keep the one inode, so the file is truncated or
    // extended in place rather than replaced.
    for (const char* bytes : {"new", "a much longer new content than before", ""}) {
        writeDerivedFile(file, bytes);
        EXPECT_EQ(readFile(file), bytes);
        EXPECT_EQ(inodeOf(file), inode);
    }
    // A missing file is created even when it is empty, but a missing parent folder fails with the
    // full path named.
    writeDerivedFile(folder / "fresh.htm", "");
    EXPECT_TRUE(std::filesystem::exists(folder / "fresh.htm"));
    try {
        writeDerivedFile(folder / "no" / "page.htm", "x");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), folder / "no" / "page.htm");
    }
}

TEST(Files, DerivedWriteLeavesAFileWithTheSameBytesUntouched) {
    TempFolder folder;
    const std::string big(200000, 'p');  // more than one comparison buffer
    const auto file = folder.write("page.htm", big);
    // Moving the time back a day tells an untouched file apart from one rewritten within the same
    // clock tick.
    const auto old = std::filesystem::last_write_time(file) - std::chrono::hours(24);
    std::filesystem::last_write_time(file, old);
    writeDerivedFile(file, big);
    EXPECT_EQ(std::filesystem::last_write_time(file), old);

    // Only the last of the 200000 bytes differs, so the comparison must read to the end before it
    // can find the change.
    std::string changedAtTheEnd = big;
    changedAtTheEnd.back() = 'q';
    writeDerivedFile(file, changedAtTheEnd);
    EXPECT_EQ(readFile(file), changedAtTheEnd);
    EXPECT_NE(std::filesystem::last_write_time(file), old);
}

TEST(Files, ReadsEveryByteOfLargeFiles) {
    TempFolder folder;
    std::string big(300000, 'x');
    // A NUL byte at 123456 would cut short any read that treated the content as a C string.
    big[123456] = '\0';
    writeFileAtomic(folder / "big", big);
    EXPECT_EQ(readFile(folder / "big"), big);
}

// syncFileSystem succeeds for an existing folder and throws a FileError naming a missing one.
TEST(Files, SyncingAFileSystemNeedsAFolderOnIt) {
    TempFolder folder;
    writeDerivedFile(folder / "a.txt", "a");
    EXPECT_NO_THROW(syncFileSystem(folder.path()));
    try {
        syncFileSystem(folder / "missing");
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), folder / "missing");
    }
}

// A killed save leaves its temporary file; the next open removes ours that
// are older than the program, and no other file.
TEST(Files, LeftoverTemporaryFilesAreOursFromBeforeTheProgramStarted) {
    TempFolder folder;
    // An hour back puts these files before the program's start, which makes them count as
    // leftovers.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const auto writeOld = [&](const char* name) {
        const auto file = folder.write(name, "cut");
        std::filesystem::last_write_time(file, old);
        return file;
    };
    const auto leftover = writeOld(".cvl.tmp0a1b2c");
    const auto another = writeOld(".cvl.tmp999999");
    // Only ".cvl.tmp" followed by exactly six lowercase hex digits counts. The rejects here have
    // five or seven digits, uppercase, a prefix before the dot, non-hex letters, or a place in a
    // subfolder; the folder at 611 is rejected as not a file.
    for (const char* notOurs : {".cvl.tmp0a1b2", ".cvl.tmp0A1B2C", ".cvl.tmp0a1b2c3",
                                "a.cvl.tmp123456", ".cvl.tmpxyz123", "sub/.cvl.tmp654321"}) {
        writeOld(notOurs);
    }
    std::filesystem::create_directory(folder / ".cvl.tmp777777");
    std::filesystem::last_write_time(folder / ".cvl.tmp777777", old);
    folder.write(".cvl.tmpffffff", "a save in progress");  // newer than this program

    // The two leftovers are compared as a vector, in this order.
    EXPECT_EQ(leftoverTemporaryFiles(folder.path()),
              (std::vector<std::filesystem::path>{leftover, another}));
    removeLeftoverTemporaryFiles(folder.path());
    EXPECT_EQ(leftoverTemporaryFiles(folder.path()), std::vector<std::filesystem::path>{});
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(folder / ".cvl.tmpffffff"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sub/.cvl.tmp654321"));
    EXPECT_TRUE(std::filesystem::exists(folder / ".cvl.tmp0a1b2"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".cvl.tmp777777"));

    // A missing folder yields an empty list, and removing from it does not throw.
    EXPECT_EQ(leftoverTemporaryFiles(folder / "missing"), std::vector<std::filesystem::path>{});
    removeLeftoverTemporaryFiles(folder / "missing");
}

}  // namespace
}  // namespace corvinel::text
