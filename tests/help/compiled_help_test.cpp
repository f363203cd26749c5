/*
 * Checks CompiledHelp, PageSearch and pageText against the sample help, and against helps compiled
 * on the spot with chmcmd through the importer's test helpers. Each test opens a CompiledHelp from
 * a path and reads its title, charset, home page, contents tree, index and context map. The local
 * pageName helper turns the file numbers these return into stored names. The search and page-text
 * tests check that page bytes are read in the right charset. Damaged or absent files must throw
 * text::FileError carrying the path.
 */
#include "help/compiled_help.h"

#include <gtest/gtest.h>

#include "help/help_address.h"
#include "help/page_search.h"
#include "importer/handmade_help.h"
#include "support/temp_folder.h"
#include "text/file_error.h"
#include "text/files.h"

namespace corvinel::help {
namespace {

namespace fs = std::filesystem;
using corvinel::testing::TempFolder;

// topLevel holds indexes into items(), so each root item is looked up there to get its name, in
// the order given.
std::vector<std::string> topLevelNames(const HelpContents& contents) {
    std::vector<std::string> names;
    for (const std::size_t item : contents.topLevel()) {
        names.push_back(contents.items()[item].name);
    }
    return names;
}

// A failed lookup becomes "(none)" rather than a dereference of an empty optional, so a wrong
// result shows as a readable EXPECT_EQ mismatch instead of a crash.
std::string pageName(const CompiledHelp& help, std::optional<std::size_t> file) {
    return file ? help.fileName(*file) : std::string("(none)");
}

TEST(CompiledHelp, OpensTheSampleAsTheProgramBuildsIt) {
    const CompiledHelp help(SAMPLE_CHM);
    EXPECT_EQ(help.title(), "Corvinel サンプルヘルプ");
    EXPECT_EQ(help.charset(), "CP932");
    EXPECT_EQ(pageName(help, help.homePage()), "202612139002.htm");
    EXPECT_EQ(topLevelNames(help.contents()),
              (std::vector<std::string>{"はじめに", "使い方", "索引とキーワード"}));
    // The first root item, "はじめに", must have exactly two children in the sample.
    EXPECT_EQ(help.contents().items()[help.contents().topLevel()[0]].children.size(), 2u);

    // Names as the pages' links and the sitemaps give them, found as Windows finds them.
    EXPECT_EQ(pageName(help, help.findFile("画面の見方.htm")), "画面の見方.htm");
    // A leading slash, a backslash and a different case must all resolve; the name returned is the
    // one stored in the file, "Default/back.gif", not the one asked for.
    EXPECT_EQ(pageName(help, help.findFile("/default\\BACK.gif")), "Default/back.gif");
    EXPECT_FALSE(help.findFile("missing.htm"));
    // Dereferenced unchecked: the page is expected to be in the sample, and the readFile result
    // must look like HTML.
    const std::string page = help.readFile(*help.findFile("202612139001.htm"));
    EXPECT_NE(page.find("<html"), std::string::npos);
}

TEST(CompiledHelp, MapsContextNumbersThroughTheCompiledAliases) {
    const CompiledHelp help(SAMPLE_CHM);
    // Numbers are resolved through the aliases compiled into the file; 4242 has none, so
    // contextPage gives an empty optional.
    EXPECT_EQ(pageName(help, help.contextPage(10001)), "202612139001.htm");
    EXPECT_EQ(pageName(help, help.contextPage(10007)), "画面の見方.htm");
    EXPECT_FALSE(help.contextPage(4242));
}

TEST(CompiledHelp, IndexKeywordsAreSortedAndFoundByTheirBeginning) {
    const CompiledHelp help(SAMPLE_CHM);
    const HelpIndex& index = help.index();
    ASSERT_FALSE(index.items().empty());
    // Only level-0 keywords are compared with the item before them: a sub-keyword stays under its
    // parent and is outside the sort. Folded forms are compared because find matches on the folded
    // text.
    for (std::size_t i = 1; i < index.items().size(); ++i) {
        if (index.items()[i].level == 0) {
            EXPECT_LE(foldForMatching(index.items()[i - 1].keyword),
                      foldForMatching(index.items()[i].keyword));
        }
    }
    for (const IndexItem& item : index.items()) {
        for (const IndexTopic& topic : item.topics) {
            // A topic's local may carry an anchor; splitPageReference keeps just the page, which
            // must be a file of the help.
            EXPECT_TRUE(help.findFile(splitPageReference(topic.local).page)) << topic.local;
        }
    }
    const auto found = index.find("インストール");
    ASSERT_TRUE(found);
    EXPECT_EQ(index.items()[*found].keyword, "インストール");
}

// A help from another tool's project: pages in subfolders, a UTF-8 page, an
// alias list and a map in header files, an index keyword with two topics.
TEST(CompiledHelp, OpensAHelpMadeFromAnotherToolsProject) {
    TempFolder temp;
    // writeHandmadeHelp writes the project into the temporary folder; compileWithChmcmd builds it
    // and gives back the .chm path.
    const fs::path chm = importer::testing::compileWithChmcmd(
        importer::testing::writeHandmadeHelp(temp, "hand"), "Handbook.chm");
    const CompiledHelp help(chm);
    EXPECT_EQ(help.title(), "手引き");
    EXPECT_EQ(pageName(help, help.homePage()), "intro.htm");
    EXPECT_EQ(pageName(help, help.contextPage(20)), "guide/start.htm");
    EXPECT_EQ(pageName(help, help.contextPage(25)), "guide/utf8.htm");
    EXPECT_EQ(topLevelNames(help.contents()), (std::vector<std::string>{"手引き & 概要"}));

    const auto keyword = help.index().find("文字");
    ASSERT_TRUE(keyword);
    const IndexItem& item = help.index().items()[*keyword];
    ASSERT_EQ(item.topics.size(), 2u);
    EXPECT_EQ(item.topics[0].name, "UTF-8 のページ");
    // The local keeps the backslash as the sitemap wrote it; only findFile normalises separators.
    EXPECT_EQ(item.topics[1].local, "guide\\sjis.html");

    // Each page is read in its own charset.
    const PageSearch search(help);
    // Exactly one hit is required, and it must be the UTF-8 page. Decoding that page's bytes as
    // CP932 would garble the katakana, so the hit shows each page was decoded by its own charset.
    const auto hits = search.find("ソフト");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(help.fileName(hits[0].file), "guide/utf8.htm");
}

// A compiled help whose map the compiler dropped: the Workshop project
// beside it still leads from the number to the page.
TEST(CompiledHelp, MapsContextNumbersThroughTheProjectBesideIt) {
    TempFolder temp;
    temp.write("p/a.htm", "<html><body>a</body></html>");
    temp.write("p/b.htm", "<html><body>b</body></html>");
    const std::string options =
        "[OPTIONS]\r\nCompiled file=p.chm\r\nDefault topic=a.htm\r\n\r\n[FILES]\r\na.htm\r\n"
        "b.htm\r\n";
    const fs::path project = temp.write("p/p.hhp", options);
    // This first build has no [ALIAS] or [MAP], so 42 leads nowhere.
    const fs::path chm = importer::testing::compileWithChmcmd(project, "p.chm");
    ASSERT_FALSE(CompiledHelp(chm).contextPage(42));

    // The header and a rewritten project are placed beside the .chm without recompiling, so any
    // mapping for 42 can only come from reading them when the file is opened.
    temp.write("p/p.h", "#define IDH_B 42\r\n");
    temp.write("p/p.hhp", options + "\r\n[ALIAS]\r\nIDH_B=b.htm\r\n\r\n[MAP]\r\n#include p.h\r\n");
    // A new CompiledHelp is opened so the rewritten project is read. IDH_B is 42 in p.h, and the
    // alias sends IDH_B to b.htm, so 42 gives b.htm; 43 is defined nowhere.
    const CompiledHelp help(chm);
    EXPECT_EQ(pageName(help, help.contextPage(42)), "b.htm");
    EXPECT_FALSE(help.contextPage(43));
}

TEST(PageSearch, FindsJapaneseByCharactersAndEveryWordOfTheQuery) {
    const CompiledHelp help(SAMPLE_CHM);
    const PageSearch search(help);
    EXPECT_GE(search.pageCount(), 7u);

    const auto hits = search.find("サンプル");
    ASSERT_FALSE(hits.empty());
    // Hits must come ordered by match count, most first.
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i - 1].matches, hits[i].matches);
    }
    // A part of a word is found, as nothing breaks the text into words.
    EXPECT_FALSE(search.find("ンプ").empty());
    // Full-width letters and either case find the same pages.
    EXPECT_EQ(search.find("corvinel").size(), search.find("ＣＯＲＶＩＮＥＬ").size());
    // Every word must be on the page.
    EXPECT_LE(search.find("サンプル　インストール").size(), hits.size());
    EXPECT_TRUE(search.find("サンプル 見当たらない語").empty());
    // A query of spaces alone has no words and finds nothing, rather than every page.
    EXPECT_TRUE(search.find("  ").empty());
}

TEST(PageText, LeavesOutMarkupScriptsAndStylesAndReadsThePageInItsCharset) {
    const std::string body =
        "<html><head><title>題 &amp; 名</title><style>p{color:red}</style>"
        "<script>var hidden = 1;</script></head><body><p>一行目</p><p>二&#x884C;目&nbsp;です"
        "<!-- 注釈 --></p><td>ソ</td><td>B</td></body></html>";
    // The same page as Shift_JIS bytes, as UTF-8 with a byte-order mark but labelled CP932, and as
    // UTF-8 labelled so, must all give the same text; the mark outweighs the label.
    for (const auto& [page, charset] :
         {std::pair{corvinel::testing::sjis(body), "CP932"},
          std::pair{"\xEF\xBB\xBF" + body, "CP932"}, std::pair{body, "UTF-8"}}) {
        const PageText text = pageText(page, charset);
        EXPECT_EQ(text.title, "題 & 名") << charset;
        // Entities are decoded (&amp;, &#x884C; giving 行, &nbsp;). Title, style, script and
        // comment text are left out, and each paragraph or cell is joined to the next by a single
        // space.
        EXPECT_EQ(text.text, "一行目 二行目 です ソ B") << charset;
    }
}

TEST(DamagedCompiledHelp, IsRefusedWithAnErrorNamingTheFile) {
    TempFolder temp;
    const std::string intact = text::readFile(SAMPLE_CHM);
    // Each case is written out and must fail to open with a FileError naming its path: empty, cut
    // to a third, only the first 0x60 bytes, and plain HTML.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.chm", ""},
        {"cut.chm", intact.substr(0, intact.size() / 3)},
        {"header.chm", intact.substr(0, 0x60)},
        {"text.chm", "<html>not a help</html>"},
    };
    for (const auto& c : cases) {
        const fs::path file = temp.write(c.name, c.bytes);
        try {
            CompiledHelp help(file);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << c.name << " opened";
        } catch (const text::FileError& error) {
            EXPECT_EQ(error.file(), file) << c.name;
        }
    }
    // A path that does not exist must throw the same error type.
    EXPECT_THROW(CompiledHelp(temp / "missing.chm"), text::FileError);
}

}  // namespace
}  // namespace corvinel::help
