/*
 * Drives CompileDriver through whole builds, with a recording host standing in for the window.
 * compile saves the project, then checks the tool and writes the format files in an order that
 * depends on the help type. Either it ends at once, with a message box, a pane line or a start
 * error in report(), or it starts the tool. While the tool runs, running() stays true and
 * waitForActivity and poll move its output into the host's pane. Afterwards the driver checks the
 * result file, removes a partial one, and may deploy the .chm or run a follow-up tool.
 */
#include "compile/compile_driver.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile/child_process.h"
#include "compile_test_setup.h"
#include "core/project.h"
#include "process_output.h"
#include "support/temp_folder.h"
#include "text/lines.h"

namespace corvinel::compile {
namespace {

// The window's side of a build: the pane, the message boxes, and writers
// that leave a marker file so a test sees they ran before the tool.
class RecordingHost final : public CompileHost {
  public:
    void saveProject() override { calls.push_back("save"); }
    // Types other than kJavaHelp and kHtmlHelp2, among them 0 and 3 in these tests, write the .hhp
    // and return the names the test set; these names give the driver the pages it checks.
    outputs::FormatFiles writeFormatFiles(std::int32_t helpType) override {
        switch (helpType) {
            case core::kJavaHelp:
                write("JavaHelp set", "demoJHS.hs");
                return {};
            case core::kHtmlHelp2:
                write("Help 2 collection", "demo.HxC");
                return {};
            default:
                write("HTML Help project", "demo.hhp", hhp);
                return {names};
        }
    }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    OutputSink& output() override { return pane; }

    OutputPane pane;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::filesystem::path folder;  // the project's
    std::string hhp = "HTML Help project";  // what the .hhp holds
    outputs::HtmlHelpNames names{"demo.hhp", "demo.hhc", "demo.hhk", "demo.chm", {}, {}, 0};

  private:
    // The file gets bytes, or the call's own name when bytes is empty, so that a tool or a test
    // can tell which writer ran.
    void write(const char* call, const char* file, const std::string& bytes = {}) {
        calls.push_back(call);
        std::FILE* out = std::fopen((folder / file).c_str(), "wb");
        std::fputs(bytes.empty() ? call : bytes.c_str(), out);
        std::fclose(out);
    }
};

class CompileDriverTest : public ::testing::Test {
  protected:
    // Every test starts with a project titled "Demo help" and no extra settings, and reopens it to
    // change them.
    CompileDriverTest() {
        host.folder = folder.path();
        openProject("");
    }

    // (Re)writes demo.cprj with these "[Project]" lines (Shift_JIS) and opens it.
    void openProject(const std::string& settingLines, const std::string& title = "Demo help") {
        folder.write("demo.cprj", "[Project]\r\nTitle=" + title + "\r\n" + settingLines);
        project.open(folder / "demo.cprj");
    }

    // The program folder is where the driver looks for the locale folder and the
    // TZuJSHelpTranslator tool, as later tests set up.
    CompileRequest request(std::int32_t helpType) const {
        return {helpType, tools, program.path()};
    }

    // ASSERT_TRUE returns only from this helper, so a refused compile fails the test but the test
    // body goes on.
    void compile(std::int32_t helpType) { ASSERT_TRUE(driver.compile(project, request(helpType))); }

    // Polls as the command-line builder does until the build no longer waits.
    void runToEnd() {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (driver.running()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the build never ended";
            driver.waitForActivity(50ms);
            driver.poll();
        }
    }

    // Runs the same loop as runToEnd but stops as soon as the condition holds, so a test can look
    // at the pane while the tool is still running.
    void pollUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            driver.waitForActivity(50ms);
            driver.poll();
        }
    }

    const Lines& lines() const { return host.pane.lines(); }

    testing::TempFolder folder;
    testing::TempFolder program;
    core::Project project;
    ToolPaths tools;
    RecordingHost host;
    CompileDriver driver{host};
};

// Lines of the first burst carry 40 dots, making 60 characters; lines of the second burst carry
// none.
std::string burstLine(const char* burst, int i) {
    char line[80];
    std::snprintf(line, sizeof line, "%s burst line %03d%s", burst, i,
                  burst[0] == 'f' ? "........................................" : "");
    return line;
}

// Right after compile only the start line is in the pane, and the format writer has run after the
// save.
TEST_F(CompileDriverTest, ChattyCompilerShowsTheTailWhileRunningAndEveryLineAtTheEnd) {
    tools.WorkShop = (kFixtures / "bursts").string();
    compile(0);
    EXPECT_TRUE(driver.running());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "HTML Help project"}));
    EXPECT_EQ(lines(), Lines{sjis("実行を開始しました")});

    // The first burst: 100 lines of 62 bytes, then "partial" still growing.
    // The last 4096 bytes begin inside line 35, which is dropped as cut off.
    pollUntil([&] { return !lines().empty() && lines().back() == burstLine("first", 100); });
    Lines tail;
    for (int i = 36; i <= 100; ++i) {
        tail.push_back(burstLine("first", i));
    }
    EXPECT_EQ(lines(), tail);
    EXPECT_EQ(host.pane.selected(), tail.size() - 1);

    // A second compile while the first waits does nothing, not even the save.
    EXPECT_FALSE(driver.compile(project, request(0)));
    EXPECT_EQ(host.calls.size(), 2u);

    // The tool goes on to its second burst once this file exists. At the end every line returns,
    // including those cut from the tail, the completed partial line and the last line without a
    // break.
    folder.write("go", "");
    runToEnd();
    Lines all;
    for (int i = 1; i <= 100; ++i) {
        all.push_back(burstLine("first", i));
    }
    all.push_back("partial end");
    for (int i = 1; i <= 100; ++i) {
        all.push_back(burstLine("second", i));
    }
    all.push_back("last line without break");
    EXPECT_EQ(lines(), all);
    EXPECT_EQ(host.pane.selected(), all.size() - 1);
    EXPECT_EQ(driver.report().toolStatus, 0);
    EXPECT_TRUE(host.messages.empty());
}

// drainOutput empties the pipe so that the tool never blocks, but it leaves the pane alone. A 300
// ms poll with no new data is taken as the burst having gone quiet, and only poll then shows the
// lines.
TEST_F(CompileDriverTest, DrainingBetweenPassesKeepsOutputForTheNextPass) {
    tools.WorkShop = (kFixtures / "bursts").string();
    compile(0);
    pollfd pipe{driver.outputDescriptor(), POLLIN, 0};
    ASSERT_GE(pipe.fd, 0);
    ASSERT_EQ(::poll(&pipe, 1, 60000), 1);
    do {  // until the first burst has gone quiet
        driver.drainOutput();
    } while (::poll(&pipe, 1, 300) == 1);
    EXPECT_EQ(lines(), Lines{sjis("実行を開始しました")}) << "drained, not shown yet";
    driver.poll();
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines().back(), burstLine("first", 100));
    folder.write("go", "");
    runToEnd();
    // After the end the descriptor is -1. The 202 lines are the 100 lines of each burst plus the
    // two lines that had no break.
    EXPECT_EQ(driver.outputDescriptor(), -1);
    EXPECT_EQ(lines().size(), 202u);
}

// The start line is only a placeholder: when the run ends with no output it goes, and nothing is
// left selected.
TEST_F(CompileDriverTest, ACompilerThatNeverPrintsLeavesAnEmptyPane) {
    tools.WorkShop = (kFixtures / "quiet-chm-compiler").string();
    compile(0);
    EXPECT_EQ(lines(), Lines{sjis("実行を開始しました")});
    runToEnd();
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(host.pane.selected());
}

// The script lacks execute permission, so the start fails. The pane, earlier line included, is
// emptied, no box appears, and report().startError names the tool's path.
TEST_F(CompileDriverTest, ACompilerThatCannotStartEndsSilentlyWithAnEmptyPane) {
    const auto tool = program.write("hhc", "#!/bin/sh\n");  // exists, but may not be run
    tools.WorkShop = tool.string();
    host.pane.addLine("previous build");
    compile(0);
    EXPECT_FALSE(driver.running());
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(host.messages.empty());
    ASSERT_TRUE(driver.report().startError);
    EXPECT_NE(driver.report().startError->find(tool.string()), std::string::npos);
}

// An empty setting, a missing path and a folder are each refused after the save but before the
// .hhp is written. The earlier pane line stays, and report() marks the check as failed.
TEST_F(CompileDriverTest, ACompilerThatIsNotSetStopsAfterTheSaveWithTheMessage) {
    for (const std::string& workShop :
         {std::string(), (folder / "missing").string(), folder.path().string()}) {
        host.calls.clear();
        host.messages.clear();
        host.pane.clear();
        host.pane.addLine("previous build");
        tools.WorkShop = workShop;
        compile(0);
        EXPECT_EQ(host.calls, std::vector<std::string>{"save"});
        EXPECT_EQ(host.messages,
                  (std::vector<std::string>{sjis("HTMLhelpコンパイラがセットされていません。\r\n"
                                                 "設定からセットしてください")}));
        EXPECT_EQ(lines(), Lines{"previous build"});
        EXPECT_TRUE(driver.report().checkFailed);
        EXPECT_FALSE(driver.running());
    }
}

TEST_F(CompileDriverTest, TheCompilerRunsInTheProjectFolderUnderTheCp932LocaleAndTheChmIsDeployed) {
    // Creating this folder under the program folder makes the tool run with that locale, which it
    // prints back together with the program's locale folder.
    std::filesystem::create_directories(program / "locale" / "ja_JP.CP932");
    const testing::TempFolder deploy;
    tools.WorkShop = (kFixtures / "chm-compiler").string();
    openProject("deploy=" + deploy.path().string() + "\r\n");
    compile(0);
    runToEnd();
    EXPECT_EQ(lines(), Lines{"locale ja_JP.CP932 " + (program / "locale").string()});
    EXPECT_EQ(folder.read("demo.chm"), "compiled demo\n");
    EXPECT_EQ(deploy.read("demo.chm"), "compiled demo\n");

    // deployname replaces the base name of the copy, and the copy overwrites an older file of that
    // name.
    openProject("deploy=" + deploy.path().string() + "\r\ndeployname=" + sjis("配布版") + "\r\n");
    deploy.write("配布版.chm", "older");
    compile(0);
    runToEnd();
    EXPECT_EQ(deploy.read("配布版.chm"), "compiled demo\n");
}

TEST_F(CompileDriverTest, NoChmOrNoDeployFolderMeansNoCopyAndNoMessageBox) {
    const testing::TempFolder deploy;
    tools.WorkShop = (kFixtures / "silent").string();
    openProject("deploy=" + deploy.path().string() + "\r\n");
    // An old demo.chm is removed before the run, so a tool that writes nothing leaves nothing to
    // deploy. A deploy folder that does not exist likewise means no copy and no message box.
    folder.write("demo.chm", "from an earlier build");
    compile(0);
    runToEnd();
    EXPECT_TRUE(std::filesystem::is_empty(deploy.path()));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "demo.chm")) << "an earlier .chm passes for new";

    tools.WorkShop = (kFixtures / "chm-compiler").string();
    openProject("deploy=" + (deploy / "missing").string() + "\r\n");
    compile(0);
    runToEnd();
    EXPECT_TRUE(std::filesystem::is_empty(deploy.path()));
}

TEST_F(CompileDriverTest, ARelativeDeployFolderIsTheProjectsAndANameLeavingItIsRefused) {
    tools.WorkShop = (kFixtures / "chm-compiler").string();
    std::filesystem::create_directories(folder / "pub");
    openProject("deploy=pub\r\n");
    compile(0);
    runToEnd();
    EXPECT_EQ(folder.read("pub/demo.chm"), "compiled demo\n");

    // Each name holds a separator or is "..". The refusal ends up as the last pane line, and
    // nothing is written beside the project or in a subfolder.
    for (const std::string name : {"..\\demo2", "../demo2", "sub/demo2", ".."}) {
        openProject("deploy=pub\r\ndeployname=" + name + "\r\n");
        compile(0);
        runToEnd();
        ASSERT_FALSE(lines().empty()) << name;
        EXPECT_EQ(lines().back(),
                  sjis("配置ファイル名「") + name +
                      sjis("」は使えません(「\\」「/」などフォルダを指す文字や「..」、"
                           "制御文字を含みます)。ヘルプは配置しませんでした。"
                           "プロジェクトの設定で変えてください"))
            << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "demo2.chm"));
    EXPECT_FALSE(std::filesystem::exists(folder / "pub/sub"));
    EXPECT_FALSE(std::filesystem::exists(folder / "..chm"));
}

// chmcmd opens the pages by their Shift_JIS bytes; they lie on disk under UTF-8 names.
TEST_F(CompileDriverTest, JapanesePagesAreReachableByTheirShiftJisNamesOnlyWhileTheCompilerRuns) {
    host.names.defaultTopic = sjis("テスト.htm");
    host.names.files = {sjis("テスト.htm"), "index.htm"};
    folder.write("テスト.htm", "page body");
    folder.write("index.htm", "index body");
    tools.WorkShop = (kFixtures / "list-pages").string();
    compile(0);
    runToEnd();
    // The tool sees the page under its Shift_JIS name, through a link the driver makes, as well as
    // under its real name. No such link is left after the run, nor after a failed start.
    EXPECT_EQ(lines(), (Lines{"index.htm: index body", sjis("テスト.htm") + ": page body",
                              "テスト.htm: page body"}));
    const auto link = folder / sjis("テスト.htm");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));

    tools.WorkShop = program.write("hhc", "#!/bin/sh\n").string();  // cannot start
    compile(0);
    ASSERT_TRUE(driver.report().startError);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(CompileDriverTest, PagesNamedWithABackslashSecondByteStopTheBuildBeforeTheCompiler) {
    host.names.defaultTopic = sjis("ソフトの表示.htm");
    host.names.files = {sjis("ソフトの表示.htm"), sjis("画面の見方.htm"), sjis("表.htm")};
    folder.write("ソフトの表示.htm", "");
    tools.WorkShop = (kFixtures / "chm-compiler").string();
    host.pane.addLine("previous build");
    compile(0);
    EXPECT_FALSE(driver.running());
    EXPECT_TRUE(driver.report().checkFailed);
    // Only names with such a character are listed, including 表.htm although it is not on disk, so
    // the check works on the listed names; 画面の見方.htm passes it.
    const std::string reason =
        "」はHTMLhelpコンパイラが開けないファイル名です("
        "「ソ」「表」など2バイト目が\\の文字を含みます)。"
        "トピックのファイル名を変えてください";
    EXPECT_EQ(lines(), (Lines{sjis("「ソフトの表示.htm" + reason), sjis("「表.htm" + reason)}));
    // No .chm shows that the compiler never started, and the loop shows that no page link is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "demo.chm")) << "the compiler was started";
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
    }
}

// Each branch's tool, ending well without writing what it is run for.
TEST_F(CompileDriverTest, AToolThatEndsWellButLeavesNoResultFailsTheBuildNamingTheFile) {
    // The same silent tool stands in for all four branches: the compiler, jar, hxcomp.exe in the
    // Help 2 folder, and the translator under the program folder.
    const auto silent = kFixtures / "silent";
    tools.WorkShop = silent.string();
    tools.jar = silent.string();
    const testing::TempFolder help2;
    std::filesystem::copy_file(silent, help2 / "hxcomp.exe");
    tools.HTML2XDir = help2.path().string();
    const auto translator = program / "TZuJSHelpTranslator" / "zujshelp";
    std::filesystem::create_directories(translator.parent_path());
    std::filesystem::copy_file(silent, translator);

    struct Case {
        std::int32_t helpType;
        std::string file;
    };
    for (const Case& c : {Case{0, "demo.chm"}, Case{1, "Demo help.jar"}, Case{2, "demo.HxS"},
                          Case{3, "TZuJSHelp/index.htm"}}) {
        // A stale result is written first. It must be gone afterwards and must not count as the
        // new result.
        folder.write(c.file, "from an earlier build");
        compile(c.helpType);
        runToEnd();
        EXPECT_EQ(driver.report().toolStatus, 0) << c.file;
        EXPECT_TRUE(driver.report().resultMissing) << c.file;
        ASSERT_FALSE(lines().empty()) << c.file;
        EXPECT_EQ(lines().back(), sjis("「" + c.file + "」が作成されませんでした")) << c.file;
        EXPECT_FALSE(std::filesystem::exists(folder / c.file)) << c.file;
    }

    // A tool that does write the .chm clears resultMissing again.
    tools.WorkShop = (kFixtures / "chm-compiler").string();
    compile(0);
    runToEnd();
    EXPECT_FALSE(driver.report().resultMissing);
    EXPECT_EQ(folder.read("demo.chm"), "compiled demo\n");
}

// The tool's standard error reaches the pane between its output lines, in
// the order they came; the .chm it left cut short is not taken for a result.
TEST_F(CompileDriverTest, AFailingCompilersReasonsShowInOrderAndItsCutChmGoes) {
    const testing::TempFolder deploy;
    openProject("deploy=" + deploy.path().string() + "\r\n");
    tools.WorkShop = (kFixtures / "failing-compiler").string();
    compile(0);
    runToEnd();
    // The missing-result line follows the tool's own lines, and nothing reaches the deploy folder.
    EXPECT_EQ(lines(), (Lines{"step 1", "reason 1", "step 2", "last reason",
                              sjis("「demo.chm」が作成されませんでした")}));
    EXPECT_EQ(driver.report().toolStatus, 1);
    EXPECT_TRUE(driver.report().resultMissing);
    EXPECT_FALSE(std::filesystem::exists(folder / "demo.chm"));
    EXPECT_TRUE(std::filesystem::is_empty(deploy.path())) << "a cut .chm was deployed";
}

// chmcmd ends with status 217 and a 0-byte .chm when a listed page is missing.
TEST_F(CompileDriverTest, ChmcmdsOwnReasonForFailingReachesThePane) {
    // chmcmd is run for real on an .hhp that lists a page absent from the folder.
    host.hhp = "[OPTIONS]\r\nCompiled file=demo.chm\r\n[FILES]\r\nmissing.htm\r\n";
    host.names.files = {"missing.htm"};
    tools.WorkShop = "/usr/bin/chmcmd";
    compile(0);
    runToEnd();
    EXPECT_EQ(driver.report().toolStatus, 217);
    EXPECT_FALSE(std::filesystem::exists(folder / "demo.chm"));
    const auto writing = std::find(lines().begin(), lines().end(), "Writing CHM demo.chm");
    const auto reason = std::find_if(lines().begin(), lines().end(), [](const std::string& line) {
        return line.starts_with("EFOpenError") && line.find("missing.htm") != std::string::npos;
    });
    EXPECT_NE(reason, lines().end()) << "chmcmd's standard error is not shown";
    EXPECT_LT(writing, reason);
}

// chmcmd's full-text index dies (status 217) when no page gives it a word:
// the pane says why and names the listed pages without <title> and <body>
// (not the theme's files); the file it began goes, nothing is deployed.
TEST_F(CompileDriverTest, AFullTextIndexCrashIsExplainedWithThePagesAndItsChmGoes) {
    const testing::TempFolder deploy;
    openProject("deploy=" + deploy.path().string() + "\r\n");
    host.hhp = "[OPTIONS]\r\nCompiled file=demo.chm\r\nFull-text search=Yes\r\n\r\n[FILES]\r\n" +
               sjis("画面.htm") + "\r\nplain.htm\r\nDefault\\footer.htm\r\n";
    host.names.files = {sjis("画面.htm"), "plain.htm", "Default\\footer.htm"};
    // Two pages are counted and both lack <title> and <body>, so both are named after the
    // explanation, followed by the missing-result line.
    host.names.pageCount = 2;
    folder.write("画面.htm", "<h1>x</h1>\r\n");
    folder.write("plain.htm", "<p>x</p>\r\n");
    folder.write("Default/footer.htm", "</body></html>\r\n");
    tools.WorkShop = "/usr/bin/chmcmd";
    compile(0);
    runToEnd();

    EXPECT_EQ(driver.report().toolStatus, 217);
    const auto explanation = std::find_if(lines().begin(), lines().end(), [](const auto& line) {
        return line.starts_with(sjis("HTMLhelpコンパイラが全文検索の索引を作るところで異常終了"));
    });
    ASSERT_NE(explanation, lines().end()) << "no explanation";
    EXPECT_EQ(Lines(explanation + 1, lines().end()),
              (Lines{sjis("「画面.htm」には <title> も <body> もありません"),
                     sjis("「plain.htm」には <title> も <body> もありません"),
                     sjis("「demo.chm」が作成されませんでした")}));
    EXPECT_FALSE(std::filesystem::exists(folder / "demo.chm"));
    EXPECT_TRUE(std::filesystem::is_empty(deploy.path()));
}

// A compiler that fails with its .chm whole (chmlib reads every listed file
// back as on disk) leaves it, named in the pane; a failed build deploys nothing.
TEST_F(CompileDriverTest, AChmLeftWholeByAFailingCompilerIsKeptButNotDeployed) {
    const testing::TempFolder deploy;
    openProject("deploy=" + deploy.path().string() + "\r\n");
    host.hhp = "[OPTIONS]\r\nCompiled file=demo.chm\r\n\r\n[FILES]\r\n" + sjis("画面.htm") + "\r\n";
    host.names.files = {sjis("画面.htm")};
    host.names.pageCount = 1;
    // This page has a full skeleton, so no pane line may name it.
    folder.write("画面.htm", "<html><head><title>t</title></head><body>x</body></html>\r\n");
    tools.WorkShop = (kFixtures / "chm-then-crash").string();
    compile(0);
    runToEnd();

    EXPECT_EQ(driver.report().toolStatus, 217);
    EXPECT_FALSE(driver.report().resultMissing);
    ASSERT_FALSE(lines().empty());
    // Status 217 with a whole .chm keeps the file and says so, yet the failed status still stops
    // the deploy.
    EXPECT_EQ(lines().back(),
              sjis("「demo.chm」はすべてのファイルを含んでいて開けるので残しました"));
    EXPECT_EQ(
        std::count_if(lines().begin(), lines().end(),
                      [](const auto& line) { return line.find("<title>") != std::string::npos; }),
        0)
        << "a page with a skeleton was named";
    EXPECT_TRUE(std::filesystem::exists(folder / "demo.chm"));
    EXPECT_TRUE(std::filesystem::is_empty(deploy.path()));
}

// Each branch's tool, failing after it began its file: only that file goes.
TEST_F(CompileDriverTest, WhatAFailedToolLeftOfItsFileIsRemoved) {
    const auto failing = kFixtures / "failing-tool";
    tools.WorkShop = failing.string();
    tools.jar = failing.string();
    const testing::TempFolder help2;
    std::filesystem::copy_file(failing, help2 / "hxcomp.exe");
    tools.HTML2XDir = help2.path().string();
    const auto translator = program / "TZuJSHelpTranslator" / "zujshelp";
    std::filesystem::create_directories(translator.parent_path());
    std::filesystem::copy_file(failing, translator);
    // An unrelated page in the project folder must survive, and so must the TZuJSHelp folder
    // although its index.htm goes.
    folder.write("kept.htm", "the author's");

    for (const auto& [helpType, file] : std::vector<std::pair<std::int32_t, std::string>>{
             {0, "demo.chm"}, {1, "Demo help.jar"}, {2, "demo.HxS"}, {3, "TZuJSHelp/index.htm"}}) {
        compile(helpType);
        runToEnd();
        EXPECT_EQ(driver.report().toolStatus, 3) << file;
        EXPECT_FALSE(std::filesystem::exists(folder / file)) << file;
        EXPECT_TRUE(driver.report().resultMissing) << file;
    }
    EXPECT_EQ(folder.read("kept.htm"), "the author's");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "TZuJSHelp"));
}

TEST_F(CompileDriverTest, WebHelpRunsTheTranslatorBesideTheProgramWithItsFiveArguments) {
    host.pane.addLine("previous build");
    // Without the translator the build stops after the save with a message box, and the pane keeps
    // its earlier line.
    compile(3);
    EXPECT_EQ(host.messages,
              (std::vector<std::string>{sjis("TZuJSHelpTranslatoが存在しません。\r\n"
                                             "Corvinelを再インストールしてください。")}));
    EXPECT_EQ(host.calls, std::vector<std::string>{"save"});
    EXPECT_EQ(lines(), Lines{"previous build"});

    const auto translator = program / "TZuJSHelpTranslator" / "zujshelp";
    std::filesystem::create_directories(translator.parent_path());
    std::filesystem::copy_file(kFixtures / "translator", translator);
    std::filesystem::create_directories(program / "locale" / "ja_JP.CP932");
    std::filesystem::create_directory(folder / "images");
    std::filesystem::create_directory(folder / "TZuJSHelp");
    // The title's quotes are dropped on the way to the translator, while $(id) reaches it
    // unexpanded.
    openProject("defaultpage=intro.db\r\n", sjis("デモ \"help\"; $(id)"));
    host.names.defaultTopic = "intro.htm";  // as the writer lists it
    compile(3);
    runToEnd();
    const std::string base = folder.path().string() + "/";
    // After the locale line come the .hhp, the images folder, the output folder, the default page
    // under html/ as the writer names it rather than the .db setting, and then the title.
    EXPECT_EQ(lines(),
              (Lines{"locale ja_JP.CP932 " + (program / "locale").string(),
                     "[" + base + "demo.hhp]", "[" + base + "images]", "[" + base + "TZuJSHelp]",
                     "[html/intro.htm]", "[" + sjis("デモ help; $(id)") + "]"}));
    EXPECT_EQ(host.calls.back(), "HTML Help project");
    EXPECT_EQ(folder.read("TZuJSHelp/index.htm"), "web help\n");

    openProject("WebHelpSearch=1\r\n", "t");  // the project's setting asks for the search
    compile(3);
    runToEnd();
    // The setting puts --search in front of the other arguments.
    EXPECT_EQ(lines().at(1), "[--search]");
    EXPECT_EQ(lines().at(2), "[" + base + "demo.hhp]");
}

// Unlike the .chm check, the Help 2 check empties the pane first.
TEST_F(CompileDriverTest, Help2CompilesShowsTheLogAndRegisters) {
    host.pane.addLine("previous build");
    tools.HTML2XDir = (folder / "missing").string();
    compile(2);
    EXPECT_TRUE(lines().empty()) << "cleared before the check";
    EXPECT_EQ(host.messages,
              (std::vector<std::string>{sjis("HTMLhelp2コンパイラがセットされていません。\r\n"
                                             "設定からセットしてください")}));
    EXPECT_EQ(host.calls, std::vector<std::string>{"save"});

    tools.HTML2XDir = (kFixtures / "help2").string();
    compile(2);
    EXPECT_TRUE(driver.running());
    runToEnd();
    const std::string base = folder.path().string() + "/";
    EXPECT_EQ(lines(), (Lines{"Microsoft Help Compiler", "Compiling " + base + "demo.HxC",
                              sjis("コンパイル終了"), sjis("ヘルプを登録しています・・・"),
                              sjis("登録終了")}));
    EXPECT_EQ(folder.read("demo.HxS"), "HxS of demo\n");
    // Registration runs as a tool the driver does not wait for, so this call waits for it before
    // its output file is read.
    driver.waitForUnwaitedTools();
    EXPECT_EQ(folder.read("registered.txt"),
              "-n\nDemo help\n-d\nDemo help\n-i\nDemo help\n-s\n" + base + "demo.HxS\n");
}

TEST_F(CompileDriverTest, Help2WithoutALogShowsNoCompileLines) {
    const testing::TempFolder help2;
    std::filesystem::copy_file(kFixtures / "silent", help2 / "hxcomp.exe");
    tools.HTML2XDir = help2.path().string();
    compile(2);
    runToEnd();
    // With no log there are no compile lines, yet registration still runs, and the missing .HxS is
    // reported last.
    EXPECT_EQ(lines(), (Lines{sjis("ヘルプを登録しています・・・"), sjis("登録終了"),
                              sjis("「demo.HxS」が作成されませんでした")}));
}

TEST_F(CompileDriverTest, Help2CompilerThatCannotStartStillShowsAnEarlierLogAndRegisters) {
    const testing::TempFolder emptyTools;
    tools.HTML2XDir = emptyTools.path().string();
    // This earlier log is shown even though hxcomp.exe could not start, followed by the
    // registration lines.
    folder.write("demo.h2log", "earlier log\r\n");
    compile(2);
    EXPECT_FALSE(driver.running());
    EXPECT_TRUE(driver.report().startError);
    EXPECT_EQ(lines(), (Lines{"earlier log", sjis("コンパイル終了"),
                              sjis("ヘルプを登録しています・・・"), sjis("登録終了")}));
}

Lines archiveListing(const std::filesystem::path& archive) {
    return text::splitLines(outputToEnd({.arguments = {"/usr/bin/jar", "tf", archive.string()}}));
}

TEST_F(CompileDriverTest, JavaHelpArchivesTheFolderUnderTheWholeTitle) {
    const Lines withoutJar{sjis("JavaHelpの出力開始"),
                           sjis("JAR.exeがセットされていないのでアーカイブは行いません"),
                           sjis("JavaHelpの出力終了(このアーカイブには無駄が多いので、"
                                "気になる人は再編集してください)")};
    host.pane.addLine("previous build");
    // Without a jar tool the pane gets the start line, the note that no archive is made and the
    // end line, after the set has been written.
    compile(1);
    EXPECT_EQ(lines(), withoutJar);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "JavaHelp set"}));
    EXPECT_TRUE(driver.report().checkFailed);

    // The shell characters in the title have to reach jar as part of one file name, so no file
    // named pwned may appear.
    const std::string title = "Demo \"help\"; $(touch pwned) *";
    openProject("", title);
    tools.jar = "/usr/bin/jar";
    folder.write("Default/header.htm", "");
    compile(1);
    runToEnd();
    EXPECT_EQ(lines(), (Lines{sjis("JavaHelpの出力開始"), sjis("アーカイブ生成開始"),
                              sjis("アーカイブ生成終了"), withoutJar.back()}));
    EXPECT_EQ(driver.report().toolStatus, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    const auto archive = folder / (title + ".jar");
    // The listing holds the manifest, the theme folder, the project file and the set, but not the
    // archive itself.
    const Lines expected{"META-INF/", "META-INF/MANIFEST.MF",
                         "Default/",  "Default/header.htm",
                         "demo.cprj", "demoJHS.hs"};
    EXPECT_EQ(archiveListing(archive), expected);

    // The second build leaves the first archive out of the new one.
    compile(1);
    runToEnd();
    EXPECT_EQ(archiveListing(archive), expected);
}

TEST_F(CompileDriverTest, JavaHelpRefusesATitleThatWouldPutTheArchiveOutsideTheProjectFolder) {
    tools.jar = "/usr/bin/jar";
    // Each title holds a separator, a drive prefix or a control character. The check fails before
    // any tool runs, and nothing is written in the parent folder.
    for (const std::string title : {"../escaped", "sub/x", "..\\up", "C:x", "tab\there"}) {
        openProject("", title);
        compile(1);
        EXPECT_FALSE(driver.running()) << title;
        EXPECT_TRUE(driver.report().checkFailed) << title;
        EXPECT_FALSE(driver.report().toolStatus) << title;
        EXPECT_EQ(
            lines(),
            (Lines{sjis("JavaHelpの出力開始"),
                   sjis("タイトル「") + title +
                       sjis("」はアーカイブのファイル名にできません(「\\」「/」など"
                            "フォルダを指す文字や制御文字を含みます)。タイトルを変えてください"),
                   sjis("JavaHelpの出力終了(このアーカイブには無駄が多いので、"
                        "気になる人は再編集してください)")}))
            << title;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escaped.jar"));
}

}  // namespace
}  // namespace corvinel::compile
