// corvinel-build --import and --check run as a program, as scripts and CI use them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/temp_folder.h"
#include "text/files.h"
#include "text/lines.h"

namespace corvinel::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using corvinel::testing::sjis;
using corvinel::testing::TempFolder;

struct ProgramLines {
    // -1 until runToEnd reads an exit status.
    int status = -1;
    // Only what runToEnd read, split into lines.
    text::Lines lines;  // standard output
};

ProgramLines runProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{
        (fs::path(CORVINEL_PROGRAM_FOLDER) / "corvinel-build").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ProgramRun run = runToEnd({.arguments = command}, 60s);
    // The limit is 60 seconds; a run still going then keeps status -1.
    return {run.status, text::splitLines(run.output)};
}

class QualityCommandsTest : public ::testing::Test {
  protected:
    // Each test starts from the sample exported into temp/out; EXPECT rather than ASSERT, so a
    // failed export shows up again in each test's own checks.
    QualityCommandsTest() {
        const fs::path sample = fs::path(CORVINEL_SOURCE_FOLDER) / "samples" / "Sample";
        const ProgramLines exported =
            runProgram({(sample / "Sample.cprj").string(), "--export", (temp / "out").string()});
        EXPECT_EQ(exported.status, 0);
        // The export puts the .hhp in a folder named after the project title.
        hhp = temp / "out" / "Corvinel サンプルヘルプ" / "Sample.hhp";
    }

    TempFolder temp;
    fs::path hhp;
};

TEST_F(QualityCommandsTest, ImportMakesAProjectTheCheckFindsClean) {
    const ProgramLines imported = runProgram({"--import", hhp.string(), (temp / "new").string()});
    EXPECT_EQ(imported.status, 0);
    ASSERT_EQ(imported.lines.size(), 1u);
    EXPECT_EQ(imported.lines[0], (temp / "new" / "Sample.cprj").string() + " を作りました");

    const ProgramLines checked = runProgram({(temp / "new" / "Sample.cprj").string(), "--check"});
    EXPECT_EQ(checked.status, 0);
    // A clean check prints nothing and ends with status 0.
    EXPECT_TRUE(checked.lines.empty());
}

TEST_F(QualityCommandsTest, CheckPrintsEachProblemAndFailsSoCiStops) {
    ASSERT_EQ(runProgram({"--import", hhp.string(), (temp / "new").string()}).status, 0);
    const fs::path topic = temp / "new" / "202612139002.db";
    // Adds a link to a page that does not exist to the topic's end.
    text::writeFileAtomic(topic, text::readFile(topic) + "<a href=\"gone.htm\">x</a>\r\n");

    const ProgramLines checked = runProgram({(temp / "new" / "Sample.cprj").string(), "--check"});
    EXPECT_EQ(checked.status, 1);
    ASSERT_EQ(checked.lines.size(), 1u);
    EXPECT_EQ(checked.lines[0],
              "202612139002.db:3: 「Corvinel について」 リンク先のページ gone.htm がありません");
}

// A save killed before its rename leaves a temporary file: the check names
// it and keeps it; a command that works on the project removes it.
TEST_F(QualityCommandsTest, CheckReportsTheLeftoverOfAKilledSaveThatTheNextOpenRemoves) {
    ASSERT_EQ(runProgram({"--import", hhp.string(), (temp / "new").string()}).status, 0);
    const fs::path leftover = temp.write("new/.cvl.tmp0a1b2c", "[Info]\r\n");
    // Its modification time is set an hour back before the check runs.
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string project = (temp / "new" / "Sample.cprj").string();

    const ProgramLines checked = runProgram({project, "--check"});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.lines,
              text::Lines{".cvl.tmp0a1b2c: 保存が中断されたときの一時ファイルが残って"
                          "います(プロジェクトを開くと削除されます)"});
    // The check only reports the file; it is still there afterwards.
    EXPECT_TRUE(fs::exists(leftover));

    // A save opens the project and removes the leftover, after which the check passes.
    EXPECT_EQ(runProgram({project, "--save"}).status, 0);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(runProgram({project, "--check"}).status, 0);
}

TEST_F(QualityCommandsTest, ImportIntoAFolderInUseFailsAndKeepsIt) {
    temp.write("used/mine.txt", "mine");
    const ProgramLines imported = runProgram({"--import", hhp.string(), (temp / "used").string()});
    EXPECT_EQ(imported.status, 1);
    // Nothing is printed on standard output, and the existing file is kept as it was.
    EXPECT_TRUE(imported.lines.empty());
    EXPECT_EQ(temp.read("used/mine.txt"), "mine");
}

}  // namespace
}  // namespace corvinel::cli
