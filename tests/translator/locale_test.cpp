// zujshelp started as the compile driver and a terminal start it: the locale
// says in which code set the arguments come and the printed text goes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace corvinel::translator {
namespace {

namespace fs = std::filesystem;
using testing::sjis;

// Runs the program with exactly this environment; its standard output goes
// to the file. Returns the exit status.
int runProgram(const std::vector<std::string>& environment,
               const std::vector<std::string>& arguments, const fs::path& outputFile) {
    // argv and envp point into the caller's strings, which must outlive the spawn. The const_cast
    // only fits posix_spawn's signature, and each array ends with nullptr.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 in the child is opened on the file, so standard output lands there; standard
    // error is inherited.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program, and the child's
    // environment is exactly envp.
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A failed start and an abnormal end both return -1, which no expected status equals.
    if (started != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Locale, TheLocaleSaysHowArgumentsAndPrintedTextAreEncoded) {
    // LOCPATH makes the C library look for locales in CORVINEL_LOCALE_DIR, where the CP932 case
    // expects to find ja_JP.CP932.
    const std::string cp932 = "LOCPATH=" CORVINEL_LOCALE_DIR;
    // Under CP932 and under the C locale, the argument bytes are taken as Shift_JIS and the text
    // is printed in Shift_JIS. Only under C.UTF-8 is the title converted and the text printed as
    // UTF-8.
    const struct {
        std::vector<std::string> environment;
        std::string title;  // as passed
        std::string printed;
    } cases[] = {
        // "ﾎｱ" as the driver passes it: Shift_JIS CE B1, never read as UTF-8 "α".
        {{cp932, "LC_ALL=ja_JP.CP932"}, "\xCE\xB1", sjis("変換作業終了")},
        {{"LC_ALL=C"}, "\xCE\xB1", sjis("変換作業終了")},
        {{"LC_ALL=C.UTF-8"}, "ﾎｱ", "変換作業終了"},
    };
    for (const auto& c : cases) {
        // The last variable names the locale, so it labels each failure.
        SCOPED_TRACE(c.environment.back());
        testing::TempFolder folder;
        fs::copy(fs::path(TRANSLATOR_FIXTURES) / "book", folder / "project",
                 fs::copy_options::recursive);
        const fs::path output = folder / "web";

        const int status = runProgram(c.environment,
                                      {ZUJSHELP_PROGRAM, (folder / "project/Book.hhp").string(), "",
                                       output.string(), "html/a.htm", c.title},
                                      folder / "stdout.txt");

        EXPECT_EQ(status, 0);
        EXPECT_TRUE(folder.read("stdout.txt").ends_with(c.printed + "\r\n"));
        // Every case must yield the same Shift_JIS title bytes in the page, whatever code set the
        // title arrived in.
        EXPECT_NE(folder.read("web/index.htm").find("<title>\xCE\xB1</title>"), std::string::npos);
    }
}

TEST(Locale, TheUsageIsReadableUnderUtf8AndTheSameShiftJisBytesUnderCp932) {
    // The usage that follows the banner, with CRLF endings, kept as UTF-8 here and passed through
    // sjis for the CP932 case.
    const std::string usage =
        "TZuJavaScriptHelp Translatorの使い方・・・\r\n"
        "zujshelp [HHPのパス] [画像ディレクトリ(,)区切り]\r\n"
        "    [出力先] [デフォルトトピック(ファイル名)]\r\n"
        "    [タイトル]\r\n"
        "  --search  全文検索のページ(search.htm)も作ります\r\n"
        "\r\n"
        "TZuJavaScriptHelp Translator(以下TZUJST)は\r\n"
        "HTML Help ProjectからJavaScriptを用いた\r\n"
        "比較的クロスプラットフォームなヘルプを生成するツールです。\r\n";
    const struct {
        std::vector<std::string> environment;
        std::string printed;
    } cases[] = {
        {{"LC_ALL=C.UTF-8"}, usage},
        {{"LOCPATH=" CORVINEL_LOCALE_DIR, "LC_ALL=ja_JP.CP932"}, sjis(usage)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.back());
        testing::TempFolder folder;
        // Asked for, and shown for a project that is not there (which fails).
        for (const auto& [request, status] : {std::pair{"--help", 0}, {"no-such.hhp", 1}}) {
            // --help succeeds with status 0 and a missing project fails with 1; both print the
            // banner and then the usage.
            EXPECT_EQ(runProgram(c.environment, {ZUJSHELP_PROGRAM, request}, folder / "stdout.txt"),
                      status);
            const std::string printed = folder.read("stdout.txt");
            // The banner starts with 45 dashes and a version line. Only its start is checked,
            // since the spawned program's version is not given here.
            EXPECT_TRUE(printed.starts_with(std::string(45, '-') +
                                            "\r\n"
                                            "TZuJavaScriptHelp Translator version "))
                << printed;
            EXPECT_TRUE(printed.ends_with(c.printed)) << printed;
        }
    }
}

}  // namespace
}  // namespace corvinel::translator
