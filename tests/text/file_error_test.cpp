/*
 * Checks systemReason, which turns an errno value into a reason text. The listed common file
 * errors get fixed Japanese wording, and the rest fall back to strerror. The second test reaches
 * these texts through real failures of readFile and createFolders, and checks that a FileError's
 * what() reads as the path, a colon and a space, then the reason.
 */
#include "text/file_error.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text/files.h"

namespace corvinel::text {
namespace {

TEST(SystemReason, CommonFileErrorsReadInJapaneseTheRestAsTheSystemWordsThem) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {ENOENT, "ファイルまたはフォルダーがありません"},
        {EACCES, "アクセスが拒否されました"},
        {EPERM, "操作が許可されていません"},
        {EROFS, "読み取り専用のファイルシステムです"},
        {ENOSPC, "ディスクの空き領域が足りません"},
        {EEXIST, "既に存在します"},
        {ENOTDIR, "フォルダーではありません"},
        {EISDIR, "フォルダーです"},
        {ELOOP, "シンボリックリンクの階層が深すぎます"},
        {EIO, std::strerror(EIO)},
        {EMFILE, std::strerror(EMFILE)},
    };
    // EIO and EMFILE stand for the errors without their own wording; they must match strerror
    // exactly.
    for (const auto& c : cases) {
        EXPECT_EQ(systemReason(c.error), c.reason) << c.error;
    }
}

TEST(SystemReason, ReachesTheMessagesOfFailedFileOperations) {
    const testing::TempFolder folder;
    const auto file = folder.write("plain.txt", "x");
    // A path below a plain file gives the ENOTDIR text, and reading the folder itself gives the
    // EISDIR text.
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {file / "below.txt", "フォルダーではありません"},
        {folder.path(), "フォルダーです"},
    };
    for (const auto& c : cases) {
        try {
            readFile(c.path);
            ADD_FAILURE() << c.path;
        } catch (const FileError& error) {
            EXPECT_EQ(error.reason(), c.reason);
            EXPECT_EQ(std::string(error.what()), c.path.string() + ": " + c.reason);
        }
    }
    // createFolders below a file must give the same ENOTDIR text that readFile gave above.
    try {
        createFolders(file / "sub");
        ADD_FAILURE() << "made a folder below a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), "フォルダーではありません") << "the one reason text everywhere";
    }
}

}  // namespace
}  // namespace corvinel::text
