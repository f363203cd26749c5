// corvinel-build run as a program on the sample project, with the real tools.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/console_build.h"
#include "compile/child_process.h"
#include "compile_test_setup.h"
#include "core/project.h"
#include "process_output.h"
#include "program_run.h"
#include "support/temp_folder.h"
#include "text/files.h"
#include "text/ini_file.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::cli {
namespace {

// The program is tested with the compile tests' stand-in tools.
using namespace compile;

// Both folders come from build-time definitions: where the built program lies and the source tree
// holding the samples.
const std::filesystem::path kProgram = CORVINEL_PROGRAM_FOLDER;
const std::filesystem::path kSource = CORVINEL_SOURCE_FOLDER;

// Standard output and standard error together.
ProgramRun run(const std::vector<std::string>& arguments,
               const std::filesystem::path& programFolder,
               const std::filesystem::path& workingFolder = {}) {
    std::vector<std::string> command{(kFixtures / "with-stderr").string(),
                                     (kProgram / "corvinel-build").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // CORVINEL_HOME points the program at programFolder, so a test can give it an empty folder
    // that has no Setting.ini and no translator.
    return runToEnd({.arguments = command,
                     .workingFolder = workingFolder,
                     .environment = {{"CORVINEL_HOME", programFolder.string()}}},
                    120s);
}

// The program's standard output and standard error apart.
struct SeparateRun {
    // Stays -1 when no exit status is known, as when the child outlasts the deadline.
    int status = -1;
    std::string output;
    std::string errors;
};

// Launched without the with-stderr fixture, so the two streams arrive apart through
// CaptureWithErrors.
SeparateRun runSeparately(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{(kProgram / "corvinel-build").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess child({.arguments = command,
                        .environment = {{"CORVINEL_HOME", kProgram.string()}},
                        .output = ChildOutput::CaptureWithErrors});
    SeparateRun result;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    // Both streams are read every 100 ms so neither pipe fills and stalls the child; the reads
    // after the loop pick up what came after the last poll.
    while (!child.hasEnded() && std::chrono::steady_clock::now() < deadline) {
        child.waitForActivity(100ms);
        child.readAvailable(result.output);
        child.readAvailableErrors(result.errors);
    }
    child.readAvailable(result.output);
    child.readAvailableErrors(result.errors);
    result.status = child.exitStatus().value_or(-1);
    return result;
}

ProgramRun runInProgramFolder(const std::vector<std::string>& arguments) {
    return run(arguments, kProgram);
}

Lines linesOf(const std::string& output) {
    return text::splitLines(output);
}

// A copy of the sample project, which carries its theme folder as a
// wizard-made project does.
class SampleProjectTest : public ::testing::Test {
  protected:
    // The copy lands in project/Sample, which folder() names.
    SampleProjectTest() {
        std::filesystem::copy(kSource / "samples" / "Sample", project / "Sample",
                              std::filesystem::copy_options::recursive);
    }

    std::filesystem::path folder() const { return project / "Sample"; }
    std::string projectFile() const { return (folder() / "Sample.cprj").string(); }

    // Loads the whole project file, sets one key in its [Project] section, and saves the whole
    // file back.
    void setProjectValue(const char* key, const std::string& value) {
        auto file = text::IniFile::load(projectFile());
        file.writeString("Project", key, value);
        file.save(projectFile());
    }

    // Gives the sample's Japanese topic another file name (UTF-8 here).
    void renameJapaneseTopic(const std::string& name) {
        const std::string contents = text::readFile(folder() / "Contents.tdb");
        // Contents.tdb holds names in Shift_JIS, so the UTF-8 literal is converted before
        // matching; the whole line, CRLF included, is replaced.
        const std::string line = "3:" + sjis("画面の見方.db") + "\r\n";
        const std::size_t at = contents.find(line);
        // In a void member ASSERT_NE returns early, so a missing entry stops the test before
        // anything is renamed.
        ASSERT_NE(at, std::string::npos);
        text::writeFileAtomic(folder() / "Contents.tdb", contents.substr(0, at) +
                                                             "3:" + sjis(name) + "\r\n" +
                                                             contents.substr(at + line.size()));
        // On disk the topic keeps a UTF-8 name; only its entry in Contents.tdb is Shift_JIS.
        std::filesystem::rename(folder() / "画面の見方.db", folder() / name);
    }

    // Entries of the project folder whose names are no UTF-8 (raw Shift_JIS).
    std::vector<std::string> rawNamesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder())) {
            // A name utf8ToSjis cannot convert is counted as left in raw form.
            if (!text::utf8ToSjis(entry.path().filename().string())) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }

    // Symbolic links left in the project folder.
    std::vector<std::string> linksLeft() const {
        std::vector<std::string> links;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder())) {
            if (entry.is_symlink()) {
                links.push_back(entry.path().string());
            }
        }
        return links;
    }

    testing::TempFolder project;
};

// The keywords of a compiled help's binary index ($WWKeywordLinks/BTree):
// listing blocks of 2048 bytes after a 76-byte header, each entry a
// UTF-16LE name, two words, two dwords, the topic count, that many topic
// indexes and two more dwords.
std::vector<std::string> binaryIndexKeywords(const std::filesystem::path& chm,
                                             const std::filesystem::path& scratch) {
    // Unpacks the whole .chm into scratch, discarding the tool's printout; callers later read
    // other unpacked files from the same folder.
    outputToEnd({.arguments = {"/usr/bin/extract_chmLib", chm.string(), scratch.string()},
                 .output = ChildOutput::Discard});
    const std::string tree = text::readFile(scratch / "$WWKeywordLinks" / "BTree");
    // A little-endian 16-bit read; tree.at throws on a read past the end instead of reading
    // garbage.
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(tree.at(at))) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(tree.at(at + 1))) << 8;
    };
    // Two words, low first: bytes 01 00 02 00 give 0x00020001.
    const auto dword = [&](std::size_t at) { return word(at) | word(at + 2) << 16; };
    std::vector<std::string> keywords;
    // Blocks start after the 76-byte header and step by 2048; a trailing partial block is skipped.
    // A tree of 4172 bytes gives blocks at 76 and 2124.
    for (std::size_t block = 76; block + 2048 <= tree.size(); block += 2048) {
        // The entry count sits 2 bytes into the block, and entries begin 12 bytes in.
        const std::uint32_t entries = word(block + 2);
        std::size_t at = block + 12;
        for (std::uint32_t i = 0; i < entries; ++i) {
            std::u16string name;
            // Characters are read until the zero word that ends the name.
            for (; word(at) != 0; at += 2) {
                name += static_cast<char16_t>(word(at));
            }
            // Steps over the zero word, the two words and the two dwords, 14 bytes, leaving at on
            // the topic count.
            at += 2 + 2 + 2 + 4 + 4;
            // The count dword, that many 4-byte topic indexes, then the two closing dwords: a
            // count of 1 steps 4 + 4 + 8 = 16 bytes.
            at += 4 + 4 * dword(at) + 8;
            std::string utf8;
            for (const char16_t c : name) {  // the sample's keywords lie in the BMP
                // One to three UTF-8 bytes by code point range; U+306F (は) is at least 0x800, so
                // it becomes E3 81 AF.
                if (c < 0x80) {
                    utf8 += static_cast<char>(c);
                } else if (c < 0x800) {
                    utf8 += static_cast<char>(0xC0 | c >> 6);
                    utf8 += static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    utf8 += static_cast<char>(0xE0 | c >> 12);
                    utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                    utf8 += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            keywords.push_back(utf8);
        }
    }
    return keywords;
}

TEST_F(SampleProjectTest, HtmlHelpIsCompiledByChmcmdWithJapaneseKeywordsAndDeployed) {
    const testing::TempFolder deploy;
    // The deploy name is stored in Shift_JIS, yet the copy is expected under the UTF-8 name
    // 配布版.chm.
    setProjectValue("deploy", deploy.path().string());
    setProjectValue("deployname", sjis("配布版"));

    const ProgramRun result = runInProgramFolder({projectFile(), "--workshop", "/usr/bin/chmcmd"});
    EXPECT_EQ(result.status, 0) << result.output;
    const Lines lines = linesOf(result.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "実行を開始しました");
    EXPECT_NE(result.output.find("Writing CHM Sample.chm\n"), std::string::npos) << result.output;
    // "xception" matches both "Exception" and "exception".
    EXPECT_EQ(result.output.find("corrupt"), std::string::npos);
    EXPECT_EQ(result.output.find("xception"), std::string::npos);

    const auto chm = folder() / "Sample.chm";
    // The keywords in the order the index blocks hold them.
    EXPECT_EQ(
        binaryIndexKeywords(chm, project / "extracted"),
        (std::vector<std::string>{"はじめに", "インストール", "使い方", "キーワード", "コンパイル",
                                  "プロジェクト", "表示", "基本操作", "Corvinel"}));
    EXPECT_EQ(text::readFile(deploy / "配布版.chm"), text::readFile(chm));

    // The page named in Japanese is in the help under its Shift_JIS name.
    const Lines pages = linesOf(outputToEnd({.arguments = {"/usr/bin/enum_chmLib", chm.string()}}));
    // enum_chmLib prints one line per entry ending in a tab and its path; each page must appear
    // exactly once, the Japanese one under its Shift_JIS name.
    for (const std::string& page : {sjis("/画面の見方.htm"), std::string("/202612139002.htm"),
                                    std::string("/Default/header.htm")}) {
        EXPECT_EQ(
            std::count_if(pages.begin(), pages.end(),
                          [&](const std::string& line) { return line.ends_with("\t" + page); }),
            1)
            << page;
    }
    // The unpacked page must match the project's page byte for byte.
    EXPECT_EQ(text::readFile(project / "extracted" / sjis("画面の見方.htm")),
              text::readFile(folder() / "画面の見方.htm"));
    EXPECT_EQ(linksLeft(), std::vector<std::string>{});
}

TEST_F(SampleProjectTest, AProjectNamedInJapaneseCompilesToAChmOfThatNameWithContentsAndIndex) {
    const testing::TempFolder deploy;
    setProjectValue("deploy", deploy.path().string());
    const auto japaneseFile = folder() / "ヘルプ.cprj";
    std::filesystem::rename(projectFile(), japaneseFile);
    // Left by earlier builds: the compiler's file under its Shift_JIS name, an old .chm.
    text::writeFileAtomic(folder() / sjis("ヘルプ.chm"), "stale");
    text::writeFileAtomic(folder() / "ヘルプ.chm", "stale");

    const ProgramRun result =
        runInProgramFolder({japaneseFile.string(), "--workshop", "/usr/bin/chmcmd"});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Writing CHM ヘルプ.chm\n"), std::string::npos) << result.output;
    // Any of these texts in the output counts as the compiler complaining.
    for (const char* fault : {"Can't find", "Warning", "corrupt", "xception"}) {
        EXPECT_EQ(result.output.find(fault), std::string::npos) << result.output;
    }

    const auto chm = folder() / "ヘルプ.chm";
    const Lines entries =
        linesOf(outputToEnd({.arguments = {"/usr/bin/enum_chmLib", chm.string()}}));
    for (const std::string& sitemap : {sjis("/ヘルプ.hhc"), sjis("/ヘルプ.hhk")}) {
        EXPECT_EQ(
            std::count_if(entries.begin(), entries.end(),
                          [&](const std::string& line) { return line.ends_with("\t" + sitemap); }),
            1)
            << sitemap;
    }
    // The same nine keywords as the sample's index.
    EXPECT_EQ(binaryIndexKeywords(chm, project / "extracted").size(), 9u);
    EXPECT_EQ(text::readFile(project / "extracted" / sjis("ヘルプ.hhc")),
              text::readFile(folder() / "ヘルプ.hhc"));
    EXPECT_EQ(text::readFile(deploy / "ヘルプ.chm"), text::readFile(chm));
    EXPECT_EQ(rawNamesLeft(), std::vector<std::string>{});
    EXPECT_EQ(linksLeft(), std::vector<std::string>{});
}

TEST_F(SampleProjectTest, APageNameChmcmdCannotOpenStopsTheBuildBeforeIt) {
    renameJapaneseTopic("ソフトの表示.db");
    const ProgramRun result = runInProgramFolder({projectFile(), "--workshop", "/usr/bin/chmcmd"});
    // The whole output must be this one line, with status 1.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(linesOf(result.output),
              Lines{"「ソフトの表示.htm」はHTMLhelpコンパイラが開けないファイル名です"
                    "(「ソ」「表」など2バイト目が\\の文字を含みます)"
                    "。トピックのファイル名を変えてください"});
    // The .chm's absence is taken as the sign that chmcmd never ran.
    EXPECT_FALSE(std::filesystem::exists(folder() / "Sample.chm")) << "chmcmd was started";
    EXPECT_EQ(linksLeft(), std::vector<std::string>{});
}

TEST_F(SampleProjectTest, JavaHelpIsArchivedByTheJdksJarUnderTheWholeTitle) {
    const ProgramRun result =
        runInProgramFolder({projectFile(), "--type", "1", "--jar", "/usr/bin/jar"});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(linesOf(result.output),
              (Lines{"JavaHelpの出力開始", "アーカイブ生成開始", "アーカイブ生成終了",
                     "JavaHelpの出力終了(このアーカイブには無駄が多いので、"
                     "気になる人は再編集してください)"}));

    // The archive is named after the project title, space included.
    const auto archive = folder() / "Corvinel サンプルヘルプ.jar";
    const Lines names =
        linesOf(outputToEnd({.arguments = {"/usr/bin/jar", "tf", archive.string()}}));
    // The helpset files, the project file and the theme header must all be inside the archive.
    for (const char* file : {"SampleJHS.hs", "SampleJMap.jhm", "SampleJToc.xml", "SampleJIndex.xml",
                             "Sample.cprj", "Default/header.htm"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), file), names.end()) << file;
    }
}

TEST_F(SampleProjectTest, WebHelpIsMadeByTheTranslatorBesideTheProgram) {
    const ProgramRun result = runInProgramFolder({projectFile(), "--type", "3"});
    EXPECT_EQ(result.status, 0) << result.output;
    const Lines lines = linesOf(result.output);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "実行を開始しました") << result.output;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "変換作業開始・・・"), lines.end());
    EXPECT_EQ(lines.back(), "変換作業終了");

    const auto web = folder() / "TZuJSHelp";
    const std::string index = text::readFile(web / "index.htm");
    EXPECT_NE(index.find("<title>" + sjis("Corvinel サンプルヘルプ") + "</title>"),
              std::string::npos);
    EXPECT_NE(index.find("src=\"html/202612139002.htm\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(web / "html" / "202612139002.htm"));
    EXPECT_TRUE(std::filesystem::is_regular_file(web / "html" / "Default" / "header.htm"))
        << "the theme folder is passed as an image folder";
    EXPECT_TRUE(std::filesystem::is_regular_file(web / "menu.htm"));
    EXPECT_TRUE(std::filesystem::is_regular_file(web / "keyword.htm"));
}

TEST_F(SampleProjectTest, AFolderNamedWithQuotesKeepsTheWebHelpInsideTheProject) {
    // The folder name holds quotes and a space; its picture must reach the web help unchanged.
    project.write("Sample/img\" \"x/pic.gif", "GIF89a");
    const testing::TempFolder caller;
    // Run from an empty working folder so that any output written relative to it shows up there.
    const ProgramRun result = run({projectFile(), "--type", "3"}, kProgram, caller.path());
    EXPECT_EQ(result.status, 0) << result.output;
    const auto web = folder() / "TZuJSHelp";
    EXPECT_TRUE(std::filesystem::is_regular_file(web / "index.htm"));
    EXPECT_EQ(text::readFile(web / "html" / "img\" \"x" / "pic.gif"), "GIF89a");
    EXPECT_TRUE(std::filesystem::is_empty(caller.path())) << "written beside the caller";
}

TEST_F(SampleProjectTest, AProjectNamedInJapaneseInAJapaneseFolderGetsItsWebHelp) {
    const auto japaneseFolder = project / "ヘルプ集";
    std::filesystem::rename(folder(), japaneseFolder);
    std::filesystem::rename(japaneseFolder / "Sample.cprj", japaneseFolder / "ヘルプ.cprj");
    project.write("ヘルプ集/画像/pic.gif", "GIF89a");
    const ProgramRun result =
        runInProgramFolder({(japaneseFolder / "ヘルプ.cprj").string(), "--type", "3"});
    EXPECT_EQ(result.status, 0) << result.output;
    const auto web = japaneseFolder / "TZuJSHelp";
    EXPECT_TRUE(std::filesystem::is_regular_file(web / "index.htm")) << result.output;
    EXPECT_EQ(text::readFile(web / "html" / "画像" / "pic.gif"), "GIF89a");
    // The menu must still link into html/ when the project folder's name is Japanese.
    EXPECT_NE(text::readFile(web / "menu.htm").find("html/"), std::string::npos);
}

TEST_F(SampleProjectTest, Help2IsCompiledAndRegisteredByTheToolsInTheHelp2Folder) {
    const ProgramRun result = runInProgramFolder(
        {projectFile(), "--type", "2", "--help2dir", (kFixtures / "help2").string()});
    EXPECT_EQ(result.status, 0) << result.output;
    // Paths in the expected lines are absolute, built on the project folder with a trailing slash.
    const std::string base = folder().string() + "/";
    EXPECT_EQ(linesOf(result.output),
              (Lines{"Microsoft Help Compiler", "Compiling " + base + "Sample.HxC",
                     "コンパイル終了", "ヘルプを登録しています・・・", "登録終了"}));
    EXPECT_EQ(text::readFile(folder() / "Sample.HxS"), "HxS of Sample\n");
    // The register fixture writes each argument it receives on its own line.
    EXPECT_EQ(text::readFile(folder() / "registered.txt"),
              "-n\nCorvinel サンプルヘルプ\n-d\nCorvinel サンプルヘルプ\n-i\n"
              "Corvinel サンプルヘルプ\n-s\n" +
                  base + "Sample.HxS\n");
}

TEST_F(SampleProjectTest, ToolsComeFromSettingIniUnlessTheCommandLineNamesThem) {
    const testing::TempFolder programFolder;
    // An empty program folder has no Setting.ini, so no compiler is set and the build stops with
    // status 1.
    const ProgramRun unset = run({projectFile()}, programFolder.path());
    EXPECT_EQ(unset.status, 1);
    EXPECT_EQ(linesOf(unset.output),
              (Lines{"corvinel-build: HTMLhelpコンパイラがセットされていません。",
                     "corvinel-build: 設定からセットしてください"}));

    programFolder.write("Setting.ini",
                        "[Option]\r\nWorkShop=" + (kFixtures / "chm-compiler").string() + "\r\n");
    const ProgramRun fromSettings = run({projectFile()}, programFolder.path());
    EXPECT_EQ(fromSettings.status, 0) << fromSettings.output;
    EXPECT_EQ(text::readFile(folder() / "Sample.chm"), "compiled Sample\n");

    // A tool that ends with status 0 but writes no .chm fails the build.
    const ProgramRun overridden =
        run({projectFile(), "--workshop", (kFixtures / "silent").string()}, programFolder.path());
    EXPECT_EQ(overridden.status, 1);
    EXPECT_EQ(linesOf(overridden.output),
              (Lines{"実行を開始しました", "「Sample.chm」が作成されませんでした"}));
}

// The tool's own reasons reach standard error, in order with its output
// where both streams meet; the .chm it left cut short is removed.
TEST_F(SampleProjectTest, AFailingToolsReasonsGoToStandardErrorAndItsCutChmGoes) {
    const std::string compiler = (kFixtures / "failing-compiler").string();
    // Run apart first: the tool's reasons and the final exit-code message must reach standard
    // error only.
    const SeparateRun apart = runSeparately({projectFile(), "--workshop", compiler});
    EXPECT_EQ(apart.status, 1);
    EXPECT_EQ(linesOf(apart.output), (Lines{"実行を開始しました", "step 1", "step 2",
                                            "「Sample.chm」が作成されませんでした"}));
    EXPECT_EQ(
        linesOf(apart.errors),
        (Lines{"reason 1", "last reason", "corvinel-build: ツールが終了コード 1 で終わりました"}));
    EXPECT_FALSE(std::filesystem::exists(folder() / "Sample.chm"));

    // The same run with both streams merged shows each reason in place between the steps.
    const ProgramRun together = runInProgramFolder({projectFile(), "--workshop", compiler});
    EXPECT_EQ(linesOf(together.output),
              (Lines{"実行を開始しました", "step 1", "reason 1", "step 2", "last reason",
                     "「Sample.chm」が作成されませんでした",
                     "corvinel-build: ツールが終了コード 1 で終わりました"}));
}

TEST_F(SampleProjectTest, FailuresEndWithANonZeroStatus) {
    const testing::TempFolder programFolder;  // no translator beside this program
    const ProgramRun noTranslator = run({projectFile(), "--type", "3"}, programFolder.path());
    EXPECT_EQ(noTranslator.status, 1);
    EXPECT_NE(noTranslator.output.find("TZuJSHelpTranslatoが存在しません。"), std::string::npos);

    // The file holds only a shebang line; the run must fail and name its path.
    const auto notExecutable = programFolder.write("hhc", "#!/bin/sh\n");
    const ProgramRun cannotStart =
        run({projectFile(), "--workshop", notExecutable.string()}, kProgram);
    EXPECT_EQ(cannotStart.status, 1);
    EXPECT_NE(cannotStart.output.find(notExecutable.string()), std::string::npos);

    // A tool that ends with a non-zero status fails the build with status 1.
    const ProgramRun failing = run({projectFile(), "--workshop", "/bin/false"}, kProgram);
    EXPECT_EQ(failing.status, 1);

    // Both runs are expected to end with status 2, not 1: an unknown type and --jar without a
    // value.
    EXPECT_EQ(run({projectFile(), "--type", "4"}, kProgram).status, 2);
    EXPECT_EQ(run({projectFile(), "--jar"}, kProgram).status, 2);
}

// A theme header without <title> and <body> leaves the one page outside
// chmcmd's full-text index, which then dies: the check names the page, the
// build fails saying why and leaves no .chm; a framing header fixes both.
TEST(CompileFromCommandLineTest, APageWithoutTitleOrBodyIsCheckedAndItsFailedBuildExplained) {
    const testing::TempFolder project;
    project.write("demo.cprj", "[Project]\r\nTitle=Demo\r\nTheme=Bare\r\n");
    project.write("Contents.tdb",
                  "!!!\r\n0:0\r\n1:Bare\r\n2:Bare\r\n3:bare.db\r\n4:IDH_BARE\r\n5:1\r\n"
                  "6:8\r\n7:10001\r\n8:0\r\n9:0\r\n!!!!\r\n");
    project.write("bare.db",
                  "[Info]\r\nName=Bare\r\nKeyWord=Bare\r\nContext=IDH_BARE\r\n[Date]\r\n"
                  "<p>Some words to find</p>\r\n");
    // A header with neither <title> nor <body>, so bare.htm has neither.
    project.write("Bare/header.htm", "<h1><!--%TipTitle%--></h1>\r\n");
    const std::string file = (project / "demo.cprj").string();

    const ProgramRun checked = run({file, "--check"}, kProgram);
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(
        checked.output.find("bare.db: 「Bare」 ページ bare.htm に <title> も <body> もないので"),
        std::string::npos)
        << checked.output;

    const ProgramRun built = run({file, "--workshop", "/usr/bin/chmcmd"}, kProgram);
    EXPECT_EQ(built.status, 1);
    for (const char* line :
         {"HTMLhelpコンパイラが全文検索の索引を作るところで異常終了しました",
          "\n「bare.htm」には <title> も <body> もありません\n",
          "\n「demo.chm」が作成されませんでした\n", "ツールが終了コード 217 で終わりました"}) {
        EXPECT_NE(built.output.find(line), std::string::npos) << line << "\n" << built.output;
    }
    EXPECT_FALSE(std::filesystem::exists(project / "demo.chm"));

    // A header framing the page with <title> and <body> lets both the check and the build pass.
    project.write("Bare/header.htm",
                  "<html><head><title><!--%TipTitle%--></title></head><body>\r\n");
    EXPECT_EQ(run({file, "--check"}, kProgram).status, 0);
    const ProgramRun fixed = run({file, "--workshop", "/usr/bin/chmcmd"}, kProgram);
    EXPECT_EQ(fixed.status, 0) << fixed.output;
    EXPECT_TRUE(std::filesystem::exists(project / "demo.chm"));
}

TEST(CompileFromCommandLineTest, AProjectFileThatIsNotThereStopsTheBuildAtTheSave) {
    const testing::TempFolder folder;
    CommandLineOptions options;
    options.projectFile = folder / "none.cprj";
    options.helpType = 0;
    options.workShop = (kFixtures / "silent").string();
    // Called directly rather than as a program: the missing project file makes the save throw
    // before anything is written.
    EXPECT_THROW(
        compileFromCommandLine(options, core::ProgramFolder(folder.path()), stdout, stderr),
        core::SaveRefusedError);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.hhp"));
}

}  // namespace
}  // namespace corvinel::cli
