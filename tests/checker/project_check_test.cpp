/*
 * Tests checkProject, which walks a content tree against the project folder and returns Findings,
 * and formatFinding, which turns one Finding into a line of text. buildFaultyProject lays out one
 * topic per kind of problem, among links and names that must raise nothing.
 * FindsEachProblemWhereItIs fixes the exact order of the findings: topic findings in tree order,
 * then unused topic files, then leftover temporary files. Further tests cover cancelling through
 * the progress callback, links whose target a marker sets, and composed pages left without title
 * and body. The last test expects no finding on the sample project or on a generated one.
 */
#include "checker/project_check.h"

#include <chrono>

#include <gtest/gtest.h>

#include "bench/core/project_generator.h"
#include "core/project.h"
#include "support/temp_folder.h"
#include "text/sjis.h"

namespace corvinel::checker {
namespace {

namespace fs = std::filesystem;
using corvinel::testing::sjis;
using corvinel::testing::sjisText;
using corvinel::testing::TempFolder;

// Builds a kTopic item. The name, file and body are converted with sjisText, while the context and
// number are kept as the bytes given, and the name doubles as the keyword.
core::TTopicItem topic(std::string_view name, std::string_view file, std::string context,
                       std::string number, std::string_view body) {
    core::TTopicItem item;
    item.Kind = core::kTopic;
    item.Name = sjisText(name);
    item.KeyWord = item.Name;
    item.FileName = sjisText(file);
    item.Context = text::SjisText(std::move(context));
    item.ContextNumber = text::SjisText(std::move(number));
    item.Body = sjisText(body);
    return item;
}

// A theme that frames every page as an author's would.
void writeFramingTheme(const TempFolder& folder, const std::string& theme = "Default") {
    // The header's title and body tags keep composed pages from being reported as lacking both, so
    // only the intended problems remain.
    folder.write(theme + "/header.htm",
                 "<html><head><title><!--%TipTitle%--></title></head><body>\r\n");
    folder.write(theme + "/footer.htm", "</body></html>\r\n");
}

// The check with the project settings' defaults.
std::vector<Finding> check(const TempFolder& folder, const core::ContentTree& tree,
                           const CheckOptions& options = {}) {
    // Uses a default-constructed ProjectSettings, so the theme is the default one that
    // writeFramingTheme fills.
    return checkProject(folder.path(), tree, core::ProjectSettings(), options);
}

// One of each problem, beside links and names that are fine.
void buildFaultyProject(const TempFolder& folder, core::ContentTree& tree) {
    writeFramingTheme(folder);
    folder.write("pics/ok.gif", "GIF89a");
    // lost.db looks like a topic file but no node uses it, so it is reported. notes.db does not
    // look like one and is passed over.
    folder.write("lost.db", "[Info]\r\nName=lost\r\n[Date]\r\n");
    folder.write("notes.db", "not a topic file");
    core::TTopicItem chapter;
    chapter.Name = sjisText("章");
    chapter.FileName = text::SjisText("chapter.db");
    core::TreeNode& header = tree.appendChild(nullptr, chapter);
    // Every link in Good must resolve. They are anchors in its own body and in other.htm, paths
    // that normalize back into the folder, mailto and web addresses (web links are off by
    // default), the theme's stylesheet written below, chapter.htm, a bare # and #Top.
    tree.appendChild(&header,
                     topic("Good", "good.db", "IDH_1", "10001",
                           "<a name=\"start\"></a><a href=\"other.htm#sec\">o</a>\r\n"
                           "<img src=\"pics/ok.gif\"><a href=\"#start\">t</a>"
                           "<a href=\"./pics/../other.htm\">o</a>\r\n"
                           "<a href=\"mailto:a@b\">m</a><a href=\"http://example.invalid/\">w</a>"
                           "<a href=\"Default/default.css\">c</a><a href=\"chapter.htm\">h</a>\r\n"
                           "<a href=\"#\">js</a><a href=\"other.htm#Top\">t</a>\r\n"));
    tree.appendChild(&header,
                     topic("Other", "other.db", "IDH_2", "10002", "<h2 id=\"sec\">S</h2>\r\n"));
    tree.appendChild(nullptr, topic("Broken", "broken.db", "IDH_3", "10003",
                                    "<p>\r\n"
                                    "<a href=\"missing.htm\">1</a>\r\n"
                                    "<a href=\"other.htm#nowhere\">2</a>\r\n"
                                    "<img src=\"pics/none.gif\">\r\n"
                                    "<a href=\"../outside.htm\">4</a>\r\n"
                                    "<img src=\"file:///etc/passwd\">\r\n"
                                    "<a href=\"#nope\">6</a>\r\n"
                                    "<a href=\"C:\\help\\x.htm\">7</a>\r\n"));
    // 0x2713 is 10003, Broken's number, so hexadecimal and decimal numbers are compared by value.
    // IDH_2 repeats Other's ID.
    tree.appendChild(nullptr, topic("Dup", "dup.db", "IDH_2", "0x2713", ""));
    // A title of a single space counts as empty.
    tree.appendChild(nullptr, topic(" ", "empty.db", "IDH_5", "10005", ""));
    // OTHER.db leads to the page OTHER.htm, which differs from other.htm only in case.
    tree.appendChild(nullptr, topic("Case", "OTHER.db", "IDH_6", "10006", ""));
    // ソ ends in the byte 0x5C in Shift_JIS, which the finding names.
    tree.appendChild(nullptr, topic("ソ", "ソフト.db", "IDH_7", "10007", ""));
    folder.write("Default/default.css", "");
    // The file made an hour old is reported as a leftover. The one written just now counts as a
    // save still under way and is not reported.
    const auto leftover = folder.write(".cvl.tmp0a1b2c", "[Info]\r\n");
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    folder.write(".cvl.tmp3d4e5f", "a save in progress, newer than this program");
}

TEST(ProjectCheck, FindsEachProblemWhereItIs) {
    TempFolder folder;
    core::ContentTree tree;
    buildFaultyProject(folder, tree);
    const std::vector<Finding> findings = check(folder, tree);

    const struct {
        const char* file;
        std::size_t line;
        const char* problem;  // a part of it
    } expected[] = {
        {"broken.db", 2, "リンク先のページ missing.htm がありません"},
        {"broken.db", 3, "アンカー #nowhere がありません"},
        {"broken.db", 4, "ファイル pics/none.gif がありません"},
        {"broken.db", 5, "../outside.htm はプロジェクトフォルダの外"},
        {"broken.db", 6, "file:///etc/passwd はプロジェクトフォルダの外"},
        {"broken.db", 7, "アンカー #nope がこのトピックにありません"},
        {"broken.db", 8, "はプロジェクトフォルダの外"},
        {"dup.db", 0, "コンテキスト ID IDH_2 が「Other」と重複"},
        {"dup.db", 0, "コンテキスト番号 0x2713 が「Broken」と重複"},
        {"empty.db", 0, "タイトルが空です"},
        {"OTHER.db", 0,
         "ページ名 OTHER.htm は「Other」のページ other.htm と大文字小文字しか違わず"},
        {"ソフト.db", 0, "0x5C"},
        {"lost.db", 0, "使われていないトピックファイル"},
        {".cvl.tmp0a1b2c", 0, "保存が中断されたときの一時ファイル"},
    };
    // Checking the count first lets the loop compare finding by finding against the table.
    ASSERT_EQ(findings.size(), std::size(expected));
    for (std::size_t i = 0; i < findings.size(); ++i) {
        SCOPED_TRACE(text::sjisToUtf8(formatFinding(findings[i])));
        EXPECT_EQ(findings[i].file, sjis(expected[i].file));
        EXPECT_EQ(findings[i].line, expected[i].line);
        EXPECT_NE(findings[i].problem.find(sjis(expected[i].problem)), std::string::npos);
        if (findings[i].node != nullptr && findings[i].line != 0) {
            // The offset leads an editor to the link itself.
            EXPECT_EQ(findings[i].node->item().Body.bytes()[findings[i].offset - 1], '"');
        }
    }
    // The temporary file belongs to no node.
    EXPECT_EQ(findings.back().node, nullptr);
}

TEST(ProjectCheck, FormatsOneLineWithFileLineTitleAndProblem) {
    TempFolder folder;
    core::ContentTree tree;
    buildFaultyProject(folder, tree);
    const std::vector<Finding> findings = check(folder, tree);
    ASSERT_FALSE(findings.empty());
    // With a line and a node, the form is file:line: 「title」 problem. Without them it is file:
    // problem.
    EXPECT_EQ(formatFinding(findings.front()),
              sjis("broken.db:2: 「Broken」 リンク先のページ missing.htm がありません"));
    EXPECT_EQ(formatFinding(findings.back()),
              sjis(".cvl.tmp0a1b2c: 保存が中断されたときの一時ファイルが残っています"
                   "(プロジェクトを開くと削除されます)"));
}

TEST(ProjectCheck, CancelStopsTheCheck) {
    TempFolder folder;
    core::ContentTree tree;
    buildFaultyProject(folder, tree);
    CheckOptions options;
    options.progress = [](std::size_t done, std::size_t total) {
        // total is the eight nodes appended, the chapter included. Returning false once done
        // reaches 2 makes checkProject throw CheckCancelled.
        EXPECT_EQ(total, 8u);
        return done < 2;
    };
    EXPECT_THROW(check(folder, tree, options), CheckCancelled);
}

// A link a marker opens is known only once the page is composed; an opener
// without its closer is no marker, and the export writes it as it stands.
TEST(ProjectCheck, LeavesLinksThatAMarkerOpensToTheExport) {
    TempFolder folder;
    writeFramingTheme(folder);
    core::ContentTree tree;
    tree.appendChild(nullptr, topic("Links", "links.db", "", "",
                                    "<a href=\"<!--%WebPage%-->\">1</a>\r\n"
                                    "<a href=\"<!--%-->\">2</a>\r\n"
                                    "<a href=\"<!--%--><!--%WebPage%-->\">3</a>\r\n"
                                    "<a href=\"&lt;!--%WebPage%--&gt;\">4</a>\r\n"
                                    "<a href=\"<!--%unclosed\">5</a>\r\n"));
    const std::vector<Finding> findings = check(folder, tree);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, 5u);
    EXPECT_EQ(findings[0].problem, sjis("ファイル <!--%unclosed がありません"));
}

// The page as the outputs write it counts: the theme's frame or the body's own.
TEST(ProjectCheck, ListsEachComposedPageWithoutTitleOrBody) {
    TempFolder folder;
    // Bare's header gives neither a title nor a body, so each page depends on its own body.
    folder.write("Bare/header.htm", "<h1><!--%TipTitle%--></h1>\r\n");
    writeFramingTheme(folder, "Framed");
    core::ContentTree tree;
    core::TTopicItem chapter;
    chapter.Name = sjisText("章");
    chapter.FileName = text::SjisText("chapter.db");  // a header without a page of its own
    core::TreeNode& header = tree.appendChild(nullptr, chapter);
    tree.appendChild(&header, topic("表示", "plain.db", "", "", "<p>x</p>\r\n"));
    // <BODY> in capitals is enough for own.db.
    tree.appendChild(&header, topic("Own", "own.db", "", "", "<BODY>\r\n<p>x</p>\r\n</BODY>\r\n"));
    // Again uses the same file as 表示, yet that page is reported only once, under the first title.
    tree.appendChild(nullptr, topic("Again", "plain.db", "", "", ""));
    core::ProjectSettings settings;
    settings.Theme = text::SjisText("Bare");
    const std::vector<Finding> findings = checkProject(folder.path(), tree, settings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(formatFinding(findings[0]),
              sjis("plain.db: 「表示」 ページ plain.htm に <title> も <body> もないので、"
                   "HTML Help コンパイラ (chmcmd) の全文検索の索引に入りません"
                   "(本文が検索で見つからず、どのページもこうだと"
                   "コンパイラが終了コード 217 で止まります)"));

    // With a framing theme every page gets both tags, and nothing is reported.
    settings.Theme = text::SjisText("Framed");
    EXPECT_TRUE(checkProject(folder.path(), tree, settings).empty());
}

// Each finding becomes its own test failure, shown in UTF-8, so every false alarm appears in the
// log.
void expectClean(const fs::path& projectFile) {
    core::Project project;
    project.open(projectFile);
    for (const Finding& finding :
         checkProject(project.folder(), project.tree(), project.settings())) {
        ADD_FAILURE() << text::sjisToUtf8(formatFinding(finding));
    }
}

TEST(ProjectCheck, RaisesNoFalseAlarmOnTheSampleOrALargeProject) {
    expectClean(fs::path(SAMPLE_PROJECT) / "Sample.cprj");
    TempFolder folder;
    // The generated project is sized by 10000, which puts the check through a large tree.
    expectClean(bench::generateProject(folder / "large", 10000));
}

}  // namespace
}  // namespace corvinel::checker
