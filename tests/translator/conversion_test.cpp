/*
 * Runs the translator in process through runTranslator on a copy of the book fixture project, then
 * checks the exit status, the printed progress and the files written to the output folder. Each
 * ConversionTest gets a fresh temporary folder with the project copied in and its expected
 * subfolder removed. convert passes the five positional arguments in the order project file, image
 * folders, output folder, default topic, title. Results are compared as raw bytes against the
 * fixture's expected files, with Shift_JIS text built through sjis.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"
#include "text/sjis.h"
#include "text_output.h"
#include "translator/command_line.h"
#include "translator/page_template.h"
#include "translator/translator_main.h"

namespace corvinel::translator {
namespace {

namespace fs = std::filesystem;
using testing::sjis;

const fs::path kFixtures = TRANSLATOR_FIXTURES;

struct Result {
    int status;
    std::string out;  // as printed, in the code set of the run
    std::string err;
};

// Captures both streams in memory. The version string passed here is the one kBanner must show,
// and Shift_JIS is the default code set, so printed bytes compare without conversion.
Result run(const std::vector<std::string>& arguments, CodeSet codeSet = CodeSet::kShiftJis) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runTranslator(arguments, "9.8.7", codeSet, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode keeps the CRLF endings that pages and expected files are compared on; a file that
// cannot be opened reads as an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds expected printed text the way the program prints it: each UTF-8 line converted to
// Shift_JIS and ended with CRLF.
std::string lines(std::initializer_list<std::string_view> utf8) {
    std::string text;
    for (const auto line : utf8) {
        text += sjis(line) + "\r\n";
    }
    return text;
}

// The three banner lines every run prints first; the version matches the "9.8.7" that run passes.
const std::string kBanner = lines({
    "---------------------------------------------",
    "TZuJavaScriptHelp Translator version 9.8.7",
    "---------------------------------------------",
});

// Searching resumes after the inserted text, so a replacement that itself contains from is not
// replaced again. For example, {OUT} in the expected stdout becomes the output folder path.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class ConversionTest : public ::testing::Test {
  protected:
    // Removing expected after the copy keeps the fixture's reference files out of the project
    // folder the run converts.
    ConversionTest() {
        fs::copy(kFixtures / "book", m_project, fs::copy_options::recursive);
        fs::remove_all(m_project / "expected");
    }

    // The defaults are an empty image folder list, html/a.htm as default topic and a Shift_JIS
    // title. The output folder TZuJSHelp lies inside the project folder, which the self-copy test
    // relies on.
    Result convert(const std::string& imageFolders = "",
                   const std::string& defaultTopic = "html/a.htm",
                   const std::string& title = sjis("本のヘルプ")) {
        return run({(m_project / "Book.hhp").string(), imageFolders, m_output.string(),
                    defaultTopic, title});
    }
    // Overwrites the project file with only the given text, so each case controls which Contents
    // and Index files the project names.
    void setProjectOptions(std::string_view options) {
        m_folder.write("project/Book.hhp", sjis(options));
    }

    // m_project and m_output are built from m_folder, and members initialise in declaration order,
    // so m_folder must stay declared first.
    testing::TempFolder m_folder;
    fs::path m_project = m_folder / "project";
    fs::path m_output = m_folder / "project" / "TZuJSHelp";
};

// Expects status 0 with no errors. The frameset, menu and keyword pages must match the expected
// files, the topic pages must be copied byte for byte into html, and Images must hold the thirteen
// tree pictures.
TEST_F(ConversionTest, WritesTheWebHelpOfASmallProject) {
    const Result result = convert();

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, replaceAll(readBytes(kFixtures / "book/expected/stdout.txt"), "{OUT}",
                                     m_output.string()));
    for (const char* page : {"menu.htm", "keyword.htm", "index.htm"}) {
        EXPECT_EQ(readBytes(m_output / page), readBytes(kFixtures / "book/expected" / page))
            << page;
    }
    for (const char* page : {"book.htm", "a.htm", "b.htm"}) {
        EXPECT_EQ(readBytes(m_output / "html" / page), readBytes(m_project / page)) << page;
    }
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(m_output / "Images")) {
        pictures.push_back(entry.path().filename().string());
    }
    // directory_iterator order is unspecified, so the names are sorted before comparing.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures,
              (std::vector<std::string>{"Tree_A.gif", "Tree_B.gif", "Tree_B_1.gif", "Tree_B_2.gif",
                                        "Tree_C.gif", "Tree_D.gif", "Tree_E.gif", "Tree_E_1.gif",
                                        "Tree_E_2.gif", "Tree_F_1.gif", "Tree_F_2.gif",
                                        "treeimages_0.gif", "treeimages_10.gif"}));
}

// A second run into the same output must leave existing pictures alone and skip the resource step,
// yet still rewrite the menu and topic pages over the stale ones.
TEST_F(ConversionTest, ASecondRunRewritesPagesButNoPicture) {
    ASSERT_EQ(convert().status, 0);
    m_folder.write("project/TZuJSHelp/Images/Tree_A.gif", "kept");
    m_folder.write("project/TZuJSHelp/menu.htm", "stale");
    m_folder.write("project/TZuJSHelp/html/a.htm", "stale");

    const Result second = convert();

    EXPECT_EQ(second.status, 0);
    // The resource step's progress line must be absent from the second run's printout.
    EXPECT_EQ(second.out.find(sjis("リソースの出力")), std::string::npos);
    EXPECT_EQ(m_folder.read("project/TZuJSHelp/Images/Tree_A.gif"), "kept");
    EXPECT_EQ(readBytes(m_output / "menu.htm"), readBytes(kFixtures / "book/expected/menu.htm"));
    EXPECT_EQ(readBytes(m_output / "html/a.htm"), readBytes(m_project / "a.htm"));
}

// Runs with --search twice into different folders. The two search_index.js files must be
// byte-identical, and the page paths must appear in tree order: book, a, then b.
TEST_F(ConversionTest, WithSearchThePagesAreCopiedAsTheyAreAndIndexedInTreeOrderAlikeEachRun) {
    // A page larger than the batches the pages reach the index in: the
    // pages after it come in a batch of their own.
    m_folder.write("project/a.htm", "<html><body>" + std::string(300 * 1024, ' ') +
                                        "alphaonly</body></html>");
    m_folder.write("project/b.htm", "<html><body>betaonly</body></html>");
    // --search comes before the positional arguments and does not shift them.
    const auto convertWithSearch = [&](const fs::path& output) {
        return run({"--search", (m_project / "Book.hhp").string(), "", output.string(),
                    "html/a.htm", sjis("本のヘルプ")});
    };
    ASSERT_EQ(convertWithSearch(m_output).status, 0);
    ASSERT_EQ(convertWithSearch(m_folder / "second").status, 0);

    for (const char* page : {"book.htm", "a.htm", "b.htm"}) {
        EXPECT_EQ(readBytes(m_output / "html" / page), readBytes(m_project / page)) << page;
    }
    const std::string index = readBytes(m_output / "search_index.js");
    EXPECT_EQ(index, readBytes(m_folder / "second/search_index.js"));
    // Comparing the positions of each quoted path checks the order without depending on the
    // index's exact layout.
    const auto book = index.find("\"html/book.htm\"");
    const auto a = index.find("\"html/a.htm\"");
    const auto b = index.find("\"html/b.htm\"");
    EXPECT_NE(book, std::string::npos);
    EXPECT_LT(book, a);
    EXPECT_LT(a, b);
    EXPECT_NE(index.find("\"alphaonly\""), std::string::npos);
    EXPECT_NE(index.find("\"betaonly\""), std::string::npos);
}

TEST_F(ConversionTest, WithoutAProjectFileOnlyTheUsageIsPrinted) {
    const std::string usage =
        kBanner + lines({
                      "TZuJavaScriptHelp Translatorの使い方・・・",
                      "zujshelp [HHPのパス] [画像ディレクトリ(,)区切り]",
                      "    [出力先] [デフォルトトピック(ファイル名)]",
                      "    [タイトル]",
                      "  --search  全文検索のページ(search.htm)も作ります",
                      "",
                      "TZuJavaScriptHelp Translator(以下TZUJST)は",
                      "HTML Help ProjectからJavaScriptを用いた",
                      "比較的クロスプラットフォームなヘルプを生成するツールです。",
                  });
    // No project is a command line that does not fit; one that is not there an error.
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {{{}, 2},
                 {{(m_project / "missing.hhp").string(), "", m_output.string()}, 1},
                 {{m_project.string(), "", m_output.string()}, 1}};
    for (const auto& c : cases) {
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, usage);
        if (c.status == 1) {  // the error names the project as given
            EXPECT_NE(result.err.find(c.arguments.front() + ": "), std::string::npos) << result.err;
        }
    }
    // m_output is shared by all cases, so this checks that none of the three runs created it.
    EXPECT_FALSE(fs::exists(m_output));
}

TEST_F(ConversionTest, WithoutAContentsFileNothingIsMade) {
    // A project that names no contents file, a missing one, or one reached through .. still ends
    // with status 0. It prints only the start and end lines and creates no output folder.
    for (const char* options :
         {"[OPTIONS]\r\nIndex file=Book.hhk\r\n", "[OPTIONS]\r\nContents file=none.hhc\r\n",
          "[OPTIONS]\r\nContents file=..\\project\\Book.hhc\r\n"}) {
        setProjectOptions(options);
        const Result result = convert();
        EXPECT_EQ(result.status, 0) << options;
        EXPECT_EQ(result.out, kBanner + lines({"変換作業開始・・・", "変換作業終了"})) << options;
        EXPECT_FALSE(fs::exists(m_output)) << options;
    }
}

// An empty output path cannot be created, so the status is 1. The printed steps stop after the
// folder step, and the closing line still follows.
TEST_F(ConversionTest, AnEmptyOutputFolderEndsTheProgramWithStatusOne) {
    const Result result = run({(m_project / "Book.hhp").string(), "", "", "", ""});

    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(sjis("ディレクトリを作成できません")), std::string::npos)
        << result.err;
    EXPECT_EQ(result.out,
              kBanner + lines({"変換作業開始・・・", "ディレクトリ生成・・・", "変換作業終了"}));
}

// The menu and frameset are written before the index file is read, so both exist after the failure
// while keyword.htm does not. With no Index file line, the error names the project instead of a
// file.
TEST_F(ConversionTest, AMissingIndexFileEndsTheProgramAfterMenuAndFrameset) {
    const struct {
        const char* options;
        const char* errorNames;
    } cases[] = {
        {"[OPTIONS]\r\nContents file=Book.hhc\r\nIndex file=gone.hhk\r\n", "gone.hhk"},
        {"[OPTIONS]\r\nContents file=Book.hhc\r\n", "project"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // Clears what the previous case wrote, so the exists checks see only this run.
        fs::remove_all(m_output);
        setProjectOptions(c.options);
        const Result result = convert();

        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(fs::exists(m_output / "menu.htm"));
        EXPECT_TRUE(fs::exists(m_output / "index.htm"));
        EXPECT_FALSE(fs::exists(m_output / "keyword.htm"));
        EXPECT_NE(result.err.find(c.errorNames), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.ends_with(lines({"hhkパース開始", "変換作業終了"})));
    }
}

// An empty default topic and title are still substituted, leaving an empty src and an empty title
// element.
TEST_F(ConversionTest, EmptyDefaultTopicAndTitleAreWrittenEmpty) {
    ASSERT_EQ(convert("", "", "").status, 0);
    const std::string index = readBytes(m_output / "index.htm");
    EXPECT_NE(index.find("<frame src=\"\" name=\"mainFrame\">\r\n"), std::string::npos);
    EXPECT_NE(index.find("<title></title>\r\n"), std::string::npos);
}

TEST_F(ConversionTest, AnEmptySecondArgumentKeepsThePositionsAfterIt) {
    // The line the compile command builds: the default topic in doubled quotes.
    auto arguments =
        splitCommandLine("\"/x/zujshelp\" \"" + (m_project / "Book.hhp").string() + "\" \"\" \"" +
                         m_output.string() + "\" \"\"html/b.htm\"\" \"Title T\"");
    // Dropping the program name leaves the empty image folder argument in second place, with the
    // output folder, topic and title after it.
    arguments.erase(arguments.begin());
    const Result result = run(arguments);

    EXPECT_EQ(result.status, 0);
    const std::string index = readBytes(m_output / "index.htm");
    EXPECT_NE(index.find("<frame src=\"html/b.htm\" name=\"mainFrame\">"), std::string::npos);
    EXPECT_NE(index.find("<title>Title T</title>"), std::string::npos);
    // The image folder step is printed even for an empty list, followed at once by the menu step.
    EXPECT_NE(result.out.find(lines({"画像ディレクトリのコピー", "メニューファイルの出力"})),
              std::string::npos);
}

TEST_F(ConversionTest, ArgumentBytesAreShiftJisEvenWhenTheyWouldBeValidUtf8) {
    // "ﾎｱ" is CE B1 in Shift_JIS, which as UTF-8 would be "α".
    ASSERT_EQ(convert("", "html/\xCE\xB1.htm", "\xCE\xB1").status, 0);
    const std::string index = readBytes(m_output / "index.htm");
    EXPECT_NE(index.find("<frame src=\"html/\xCE\xB1.htm\" name=\"mainFrame\">"),
              std::string::npos);
    EXPECT_NE(index.find("<title>\xCE\xB1</title>"), std::string::npos);
}

// Under UTF-8 the arguments are converted to Shift_JIS for the pages, and the progress text is
// converted back for printing. Stdout therefore equals the Shift_JIS expected text run through
// sjisToUtf8.
TEST_F(ConversionTest, UnderUtf8ArgumentsAreConvertedAndTheTextIsPrintedInUtf8) {
    const Result result =
        run({(m_project / "Book.hhp").string(), "", m_output.string(), "html/ﾎｱ.htm", "ﾎｱのヘルプ"},
            CodeSet::kUtf8);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              text::sjisToUtf8(replaceAll(readBytes(kFixtures / "book/expected/stdout.txt"),
                                          "{OUT}", m_output.string())));
    const std::string index = readBytes(m_output / "index.htm");
    EXPECT_NE(index.find("<frame src=\"html/\xCE\xB1.htm\" name=\"mainFrame\">"),
              std::string::npos);
    // The title is written into the page in Shift_JIS, hence sjis on the expected tag.
    EXPECT_NE(index.find(sjis("<title>ﾎｱのヘルプ</title>")), std::string::npos);
}

// A title with a character outside Shift_JIS, or a lone invalid UTF-8 byte, stops the run after
// the banner. It gives status 1 and an error naming argument 5, and no output folder is made.
TEST_F(ConversionTest, AnArgumentWithoutAShiftJisFormEndsTheProgramWithStatusOne) {
    for (const std::string title : {"絵文字😀", "\xCE"}) {
        const Result result =
            run({(m_project / "Book.hhp").string(), "", m_output.string(), "html/a.htm", title},
                CodeSet::kUtf8);

        EXPECT_EQ(result.status, 1);
        // The error text is compared as the UTF-8 bytes of the literal, since this run prints in
        // UTF-8.
        EXPECT_EQ(result.err, "引数5「" + title + "」はShift_JISに変換できません\n");
        EXPECT_EQ(result.out, text::sjisToUtf8(kBanner));
        EXPECT_FALSE(fs::exists(m_output));
    }
}

// Each listed folder is copied under html by its last name, replacing an older file of the same
// name. A listed folder that does not exist is skipped but still printed.
TEST_F(ConversionTest, ImageFoldersArriveBelowHtmlUnderTheirOwnNames) {
    m_folder.write("project/Default/header.htm", "header");
    m_folder.write("project/Default/sub/x.gif", "x");
    m_folder.write("project/Capture/y.jpg", "y");
    m_folder.write("project/TZuJSHelp/html/Default/header.htm", "old");
    const std::string folderDefault = (m_project / "Default").string();
    const std::string folderCapture = (m_project / "Capture").string();

    const Result result =
        convert(folderDefault + "," + (m_project / "None").string() + "," + folderCapture);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(m_folder.read("project/TZuJSHelp/html/Default/header.htm"), "header");
    EXPECT_EQ(m_folder.read("project/TZuJSHelp/html/Default/sub/x.gif"), "x");
    EXPECT_EQ(m_folder.read("project/TZuJSHelp/html/Capture/y.jpg"), "y");
    // Each folder is printed on its own line, in list order, between the image step and the menu
    // step.
    EXPECT_NE(result.out.find(sjis("画像ディレクトリのコピー\r\n") + folderDefault + "\r\n" +
                              (m_project / "None").string() + "\r\n" + folderCapture + "\r\n" +
                              sjis("メニューファイルの出力")),
              std::string::npos);
}

// An empty piece between commas ends the list. Default is copied, Capture after it is not, and the
// printout shows an empty line for the empty piece.
TEST_F(ConversionTest, TheFolderListEndsAtAnEmptyPiece) {
    m_folder.write("project/Default/header.htm", "header");
    m_folder.write("project/Capture/y.jpg", "y");
    const Result result =
        convert((m_project / "Default").string() + ",," + (m_project / "Capture").string());

    EXPECT_NE(result.out.find((m_project / "Default").string() + "\r\n\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(m_output / "html/Default/header.htm"));
    EXPECT_FALSE(fs::exists(m_output / "html/Capture"));
}

// The first run creates TZuJSHelp inside project. The second run lists project itself as an image
// folder, and its copy under html must leave out that TZuJSHelp subfolder.
TEST_F(ConversionTest, AnImageFolderHoldingTheOutputIsNotCopiedIntoItself) {
    m_folder.write("project/Default/header.htm", "header");
    ASSERT_EQ(convert().status, 0);
    const Result result = convert(m_project.string());

    EXPECT_EQ(result.status, 0);
    const fs::path copy = m_output / "html" / "project";
    EXPECT_EQ(m_folder.read("project/TZuJSHelp/html/project/Default/header.htm"), "header");
    EXPECT_TRUE(fs::exists(copy / "Book.hhc"));
    EXPECT_FALSE(fs::exists(copy / "TZuJSHelp"));
}

// What the sitemaps name and the image folders are read from the help's
// own folder only; what is written goes into the output, not through links.
TEST_F(ConversionTest, LinksLeadingOutOfTheHelpsFolderAreRefusedAndOutputLinksReplaced) {
    m_folder.write("outside/shadow", "secret");
    m_folder.write("outside/img/x.gif", "x");
    m_folder.write("outside/victim", "victim");
    fs::remove(m_project / "a.htm");
    // a.htm becomes a link to a file outside the project, and Default a relative link to a folder
    // outside it. Both must be refused with a printed notice and not copied.
    fs::create_symlink(m_folder / "outside/shadow", m_project / "a.htm");
    fs::create_directory_symlink("../outside/img", m_project / "Default");
    fs::create_directories(m_output / "html");
    // A link already sits in the output where b.htm will be written. The run must replace it with
    // a plain file and leave outside/victim unchanged.
    fs::create_symlink(m_folder / "outside/victim", m_output / "html/b.htm");

    const Result result = convert((m_project / "Default").string());

    EXPECT_EQ(result.status, 0);
    for (const char* refused : {"a.htm", "Default"}) {
        EXPECT_NE(result.out.find(sjis((m_project / refused).string() + ": リンク先「")),
                  std::string::npos)
            << refused;
    }
    EXPECT_FALSE(fs::exists(m_output / "html/a.htm"));
    EXPECT_FALSE(fs::exists(m_output / "html/Default"));
    EXPECT_EQ(m_folder.read("outside/victim"), "victim");
    EXPECT_FALSE(fs::is_symlink(m_output / "html/b.htm"));
    EXPECT_EQ(readBytes(m_output / "html/b.htm"), readBytes(m_project / "b.htm"));
}

TEST_F(ConversionTest, SitemapsNestedDeeperThanAThousandLevelsAreRefused) {
    // Each item opens a list that is never closed, as in a damaged file.
    const auto nested = [](int levels) {
        std::string text = "<UL>\r\n";
        for (int level = 1; level <= levels; ++level) {
            text += "<LI><OBJECT type=\"text/sitemap\">\r\n<param name=\"Name\" value=\"L" +
                    std::to_string(level) + "\">\r\n</OBJECT>\r\n<UL>\r\n";
        }
        return text;
    };
    // Exactly 1000 levels is still accepted, so this run succeeds.
    m_folder.write("project/Book.hhc", nested(1000));
    m_folder.write("project/Book.hhk", nested(1000));
    ASSERT_EQ(convert().status, 0);
    // The deepest item's line carries a column picture for each of its 999 ancestors.
    const std::string menu = readBytes(m_output / "menu.htm");
    const auto deepest = menu.find("<div id=\"item1000\">");
    ASSERT_NE(deepest, std::string::npos);
    const std::string line = menu.substr(deepest, menu.find("\r\n", deepest) - deepest);
    std::size_t columns = 0;
    // Each item is the only one on its level and therefore last, so every ancestor column uses
    // Tree_C.gif. The count gives one column per ancestor.
    for (auto at = line.find("Tree_C.gif"); at != std::string::npos;
         at = line.find("Tree_C.gif", at + 1)) {
        ++columns;
    }
    EXPECT_EQ(columns, 999u);

    // Each sitemap in turn gets one level more than allowed. The contents file is read first, so a
    // too-deep Book.hhc leaves no menu.htm, while a too-deep Book.hhk fails after menu.htm is
    // written. keyword.htm is missing in both cases.
    for (const char* sitemap : {"Book.hhc", "Book.hhk"}) {
        SCOPED_TRACE(sitemap);
        fs::remove_all(m_output);
        m_folder.write("project/Book.hhc", nested(1000));
        m_folder.write("project/Book.hhk", nested(1000));
        m_folder.write(fs::path("project") / sitemap, nested(1001));

        const Result result = convert();

        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find((m_project / sitemap).string() +
                                  sjis(": 項目の入れ子が1000階層を超えています")),
                  std::string::npos)
            << result.err;
        EXPECT_TRUE(result.out.ends_with(lines({"変換作業終了"})));
        EXPECT_EQ(fs::exists(m_output / "menu.htm"), sitemap == std::string_view("Book.hhk"));
        EXPECT_FALSE(fs::exists(m_output / "keyword.htm"));
    }
}

// Markers match without regard to case, and every occurrence is replaced. PageOutput::line ends
// its text with CRLF, while write adds nothing.
TEST(WriteTemplate, ReplacesEveryOccurrenceWithoutRegardToCase) {
    TextOutput out;
    writeTemplate(
        sjis("ソ<!%-----default-----%!>表<!%-----TITLE-----%!><!%-----DEFAULT-----%!>x\r\n"),
        {{"<!%-----DEFAULT-----%!>", [](PageOutput& page) { page.write("html/a.htm"); }},
         {"<!%-----TITLE-----%!>", [](PageOutput& page) { page.line("T"); }}},
        out);
    EXPECT_EQ(out.text(), sjis("ソhtml/a.htm表T\r\nhtml/a.htmx\r\n"));
}

TEST(WriteTemplate, AMarkerNeverStartsOnATrailByte) {
    // "ー" is 0x81 0x5B: its trail byte is "[".
    TextOutput out;
    // Only the later [m] is a marker, and it matches [M] without regard to case.
    writeTemplate(sjis("ーM]表[m]"), {{"[M]", [](PageOutput& page) { page.write("!"); }}}, out);
    EXPECT_EQ(out.text(), sjis("ーM]表!"));
}

}  // namespace
}  // namespace corvinel::translator
