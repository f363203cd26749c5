/*
 * Tests the reading of sitemap files (contents .hhc and index .hhk): the lookup of an item's
 * parameters, the tree of TZuTree nodes the reader builds, the pictures it writes into the output
 * Images folder, the progress lines it prints and the copying of linked pages into out/html. The
 * fixture builds a temporary folder holding a project folder and an output folder. It also sets up
 * a Console that prints Shift_JIS into a string stream, a PageCopies from project to out/html, and
 * a SitemapRun joining them. Each test turns UTF-8 text into Shift_JIS lines, reads them at level
 * 0, and then checks the nodes, the printed text and the files.
 */
#include "translator/sitemap_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/temp_folder.h"
#include "text/sjis.h"

namespace corvinel::translator {
namespace {

namespace fs = std::filesystem;
using testing::sjis;

// The reader is given Shift_JIS lines, so the literal UTF-8 text in the tests is converted before
// it is split.
SitemapLines sitemap(std::string_view utf8) {
    return SitemapLines(sjis(utf8));
}

// One item as these tests need it: the LI OBJECT line of type text/sitemap, the given parameter
// lines, then a lowercase close tag.
std::string item(std::string_view params) {
    return "<LI><OBJECT type=\"text/sitemap\">\n" + std::string(params) + "\n</object>\n";
}

// The cases show the rules. Names match without regard to case but only whole, so "Name" skips
// "NameX". The first match wins, and a value missing its closing quote is passed over for a later
// line. The search stops at the object's close, and an empty string stands for no match.
TEST(SitemapParam, FindsTheFirstMatchingParameterOfTheItem) {
    const SitemapLines lines = sitemap(
        "  <LI><OBJECT type=\"text/sitemap\">\n"
        "<PARAM NAME=\"name\" VALUE=\"Abc ソフト\">\n"
        "<param name=\"NameX\" value=\"not this\">\n"
        "<param name=\"Local\" value=\"Sub\\Page.HTM\">\n"
        "<param name=\"Local\" value=\"second.htm\">\n"
        "<param name=\"Broken\" value=\"no second quote>\n"
        "<param name=\"Broken\" value=\"later\">\n"
        "</OBJECT>\n"
        "<param name=\"After\" value=\"outside\">\n");
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"Name", sjis("Abc ソフト")}, {"NameX", "not this"}, {"Local", "Sub\\Page.HTM"},
        {"Broken", "later"},          {"After", ""},         {"Missing", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sitemapParam(0, c.name, lines), c.expected) << c.name;
    }
}

class SitemapReaderTest : public ::testing::Test {
  protected:
    // Pictures go to Images and page copies to html, so both folders must exist before any read.
    SitemapReaderTest() {
        fs::create_directories(m_output / "html");
        fs::create_directories(m_output / "Images");
        fs::create_directories(m_source);
    }

    void readContents(std::string_view utf8, TZuTree& root) {
        const SitemapLines lines = sitemap(utf8);
        // The range given covers every line of the text, read as one list at level 0.
        SitemapReader(lines, "test.hhc", m_run)
            .readContentsLevel(0, -1, static_cast<long>(lines.size()), root);
        // Each contents read also expects copyAdded() to come back empty; readIndex makes no such
        // check.
        EXPECT_TRUE(m_pages.copyAdded().empty());
    }
    void readIndex(std::string_view utf8, TZuTree& root) {
        const SitemapLines lines = sitemap(utf8);
        SitemapReader(lines, "test.hhk", m_run)
            .readIndexLevel(0, -1, static_cast<long>(lines.size()), root);
    }
    // The console prints Shift_JIS, so the output is decoded back to UTF-8 to compare with literal
    // text.
    std::string printed() const { return text::sjisToUtf8(m_out.str()); }
    std::vector<std::string> pictures() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_output / "Images")) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified, so the names are sorted as strings: "treeimages_10.gif"
        // sorts before "treeimages_4.gif".
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are built in declaration order, and each of the later ones uses an earlier one
    // (folder, then paths, stream, console, copies, run), so this order must be kept.
    testing::TempFolder m_folder;
    fs::path m_source = m_folder / "project";
    fs::path m_output = m_folder / "out";
    std::ostringstream m_out;
    Console m_console{m_out, CodeSet::kShiftJis};
    PageCopies m_pages{m_source, m_output / "html"};
    SitemapRun m_run{m_console, m_pages, m_output};
};

// The expected fields of one node. The name is UTF-8 and gets compared after conversion to
// Shift_JIS.
struct Expected {
    int id;
    int level;
    const char* name;
    const char* local;
    int imageNumber;
    bool isLast;
    std::size_t children;
};

void expectNode(const TZuTree& node, const TZuTree& parent, const Expected& e) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(node.Id, e.id);
    EXPECT_EQ(node.Level, e.level);
    EXPECT_EQ(node.Name, sjis(e.name));
    EXPECT_EQ(node.Local, e.local);
    EXPECT_EQ(node.ImageNumber, e.imageNumber);
    EXPECT_EQ(node.IsLast, e.isLast);
    EXPECT_EQ(node.Children.size(), e.children);
    // This also checks the back pointer, so a node attached under the wrong parent fails even when
    // its fields match.
    EXPECT_EQ(node.Parent, &parent);
}

TEST_F(SitemapReaderTest, ReadsTheContentsTreeWithPicturesAndFallbacks) {
    TZuTree root;
    readContents(
        "<html>\n<body>\n<OBJECT type=\"text/site properties\">\n"
        "<param name=\"ImageType\" value=\"Folder\">\n</OBJECT>\n<UL>\n" +
            item("<param name=\"Name\" value=\"本\">\n<param name=\"ImageNumber\" "
                 "value=\"5\">\n<param name=\"Local\" value=\"a.htm\">") +
            "<UL>\n" +
            item("<param name=\"Name\" value=\"A1\">\n<param name=\"ImageNumber\" "
                 "value=\"11\">\n<param name=\"Local\" value=\"a1.htm\">") +
            item("<param name=\"Name\" value=\"A2\">") + "<UL>\n" +
            item("<param name=\"Name\" value=\"A2x\">\n<param name=\"ImageNumber\" "
                 "value=\"0\">") +
            "</UL>\n</UL>\n" +
            item("<param name=\"Name\" value=\"B\">\n<param name=\"ImageNumber\" "
                 "value=\"abc\">") +
            item("<param name=\"Name\" value=\"C\">\n<param name=\"ImageNumber\" "
                 "value=\"43\">") +
            "</UL>\n</body>\n</html>\n",
        root);

    ASSERT_EQ(root.Children.size(), 3u);
    const TZuTree& a = *root.Children[0];
    // Ids count from 1 in reading order, depth first. Local gains the "html\" prefix, and only the
    // last item of each list has IsLast.
    expectNode(a, root, {1, 0, "本", "html\\a.htm", 5, false, 2});
    expectNode(*a.Children[0], a, {2, 1, "A1", "html\\a1.htm", 11, false, 0});
    // A missing ImageNumber, 0, "abc" and 43 all come out as 9 here, while 5 and 11 are kept as
    // given.
    expectNode(*a.Children[1], a, {3, 1, "A2", "", 9, true, 1});
    expectNode(*a.Children[1]->Children[0], *a.Children[1], {4, 2, "A2x", "", 9, true, 0});
    expectNode(*root.Children[1], root, {5, 0, "B", "", 9, false, 0});
    expectNode(*root.Children[2], root, {6, 0, "C", "", 9, true, 0});

    // Three files, one for each resource line printed below; A2x, B and C share the picture of 9
    // and print none of their own.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"treeimages_10.gif", "treeimages_4.gif",
                                                    "treeimages_8.gif"}));
    // A branch's picture comes before its children, a leaf's after its own line.
    EXPECT_EQ(printed(),
              "トピック本を解析しています。\r\nIDR_GIF14リソースの出力・・・\r\n"
              "トピックA1を解析しています。\r\nIDR_GIF20リソースの出力・・・\r\n"
              "トピックA2を解析しています。\r\nIDR_GIF18リソースの出力・・・\r\n"
              "トピックA2xを解析しています。\r\n"
              "トピックBを解析しています。\r\n"
              "トピックCを解析しています。\r\n");
}

// The index is read after a contents file with one item, T, which took id 1. So the index ids go
// on from 2, and every index node has ImageNumber -1 and IsLast false.
TEST_F(SitemapReaderTest, IndexItemsContinueTheNumberingAndCarryNoPictures) {
    TZuTree contents;
    readContents("<UL>\n" + item("<param name=\"Name\" value=\"T\">") + "</UL>\n", contents);
    // This clears the contents read's output, so printed() holds only the index lines.
    m_out.str("");
    TZuTree index;
    readIndex("<UL>\n" +
                  item("<param name=\"Name\" value=\"鍵\">\n<param name=\"Local\" value=\"k.htm\">"
                       "\n<param name=\"Name\" value=\"子\">\n<param name=\"Local\" "
                       "value=\"c.htm\">") +
                  "<UL>\n" + item("<param name=\"Name\" value=\"入れ子\">") + "</UL>\n" +
                  item("<param name=\"Name\" value=\"最後\">") + "</UL>\n",
              index);

    ASSERT_EQ(index.Children.size(), 2u);
    // The item's second Name and Local are ignored, and the first pair is kept.
    expectNode(*index.Children[0], index, {2, 0, "鍵", "html\\k.htm", -1, false, 1});
    expectNode(*index.Children[0]->Children[0], *index.Children[0],
               {3, 1, "入れ子", "", -1, false, 0});
    expectNode(*index.Children[1], index, {4, 0, "最後", "", -1, false, 0});
    EXPECT_EQ(printed(),
              "キーワード鍵を解析しています。\r\nキーワード入れ子を解析しています。\r\n"
              "キーワード最後を解析しています。\r\n");
    // The one picture is left from the contents read of T; the index read adds none.
    EXPECT_EQ(pictures(), std::vector<std::string>{"treeimages_8.gif"});
}

TEST_F(SitemapReaderTest, MalformedSitemapsReadAsTheLinesSay) {
    TZuTree root;
    readContents(
        "<UL>\n"
        // No </object>: the search for parameters runs into the next item.
        "<LI><OBJECT type=\"text/sitemap\">\n<param name=\"Name\" value=\"first\">\n" +
            item("<param name=\"Name\" value=\"second\">\n<param name=\"Local\" value=\"s.htm\">") +
            // Not exactly an item line: no item, its parameters ignored.
            "<LI><OBJECT type=\"text/sitemap\" id=\"x\">\n<param name=\"Name\" "
            "value=\"ignored\">\n</object>\n" +
            item("<param name=\"Name\" value=\"P\">") +
            // A list without its close runs to the end of the file.
            "<UL>\n" + item("<param name=\"Name\" value=\"Q\">") + "</UL>\n",
        root);

    // Only three items come out: "ignored" made none, and Q hangs under P because the list after P
    // opens its children.
    ASSERT_EQ(root.Children.size(), 3u);
    EXPECT_EQ(root.Children[0]->Name, "first");
    // The first item's Local comes from the next item's parameters, because its own search ran on
    // past the missing close.
    EXPECT_EQ(root.Children[0]->Local, "html\\s.htm");
    EXPECT_EQ(root.Children[1]->Name, "second");
    EXPECT_EQ(root.Children[2]->Name, "P");
    ASSERT_EQ(root.Children[2]->Children.size(), 1u);
    EXPECT_EQ(root.Children[2]->Children[0]->Name, "Q");
}

TEST_F(SitemapReaderTest, CopiesPagesAndKeepsEveryCopyInsideTheOutput) {
    m_folder.write("project/a.htm", "page a");
    m_folder.write("project/sub/b.htm", "page b");
    m_folder.write("project/" + text::sjisToUtf8(sjis("ソフト")) + ".htm", "page so");
    m_folder.write("outside.htm", "not to be copied");
    m_folder.write("out/html/a.htm", "stale copy");
    TZuTree root;
    readContents("<UL>\n" + item("<param name=\"Local\" value=\"a.htm\">") +
                     item("<param name=\"Local\" value=\"a.htm\">") +
                     item("<param name=\"Local\" value=\"sub\\b.htm\">") +
                     item("<param name=\"Local\" value=\"ソフト.htm\">") +
                     item("<param name=\"Local\" value=\"missing.htm\">") +
                     item("<param name=\"Local\" value=\"..\\outside.htm\">") +
                     item("<param name=\"Local\" value=\"html\\..\\..\\outside.htm\">") + "</UL>\n",
                 root);

    // The copy replaces the stale file that was already in out/html.
    EXPECT_EQ(m_folder.read("out/html/a.htm"), "page a");
    EXPECT_EQ(m_folder.read("out/html/ソフト.htm"), "page so");
    // No subfolder is made below html for a page.
    EXPECT_FALSE(fs::exists(m_output / "html" / "sub"));
    // Both paths that climb out of the project are refused, and the file outside the project is
    // left as it was.
    EXPECT_FALSE(fs::exists(m_output / "outside.htm"));
    EXPECT_EQ(m_folder.read("outside.htm"), "not to be copied");
    // The items keep their links; only the copy is refused.
    EXPECT_EQ(root.Children[5]->Local, "html\\..\\outside.htm");
    // All seven items are built, including the one whose page is missing and the two whose copy
    // was refused.
    EXPECT_EQ(root.Children.size(), 7u);
}

// Entity references in Local are decoded to name the project file and its copy: &amp;, &lt;, &gt;
// and the numeric reference. "R&D;" is not a reference it decodes, so that name is used as
// written.
TEST_F(SitemapReaderTest, EscapedPageNamesNameTheFilesTheWriterEscaped) {
    m_folder.write("project/Q&A.htm", "q and a");
    m_folder.write("project/a<b>.htm", "tag");
    m_folder.write("project/ソ.htm", "so");
    m_folder.write("project/R&D;.htm", "kept");
    TZuTree root;
    readContents("<UL>\n" +
                     item("<param name=\"Name\" value=\"Q&amp;A\">\n"
                          "<param name=\"Local\" value=\"Q&amp;A.htm\">") +
                     item("<param name=\"Local\" value=\"a&lt;b&gt;.htm\">") +
                     item("<param name=\"Local\" value=\"&#x30BD;.htm\">") +
                     item("<param name=\"Local\" value=\"R&D;.htm\">") + "</UL>\n",
                 root);

    EXPECT_EQ(m_folder.read("out/html/Q&A.htm"), "q and a");
    EXPECT_EQ(m_folder.read("out/html/a<b>.htm"), "tag");
    EXPECT_EQ(m_folder.read("out/html/ソ.htm"), "so");
    EXPECT_EQ(m_folder.read("out/html/R&D;.htm"), "kept");
    ASSERT_EQ(root.Children.size(), 4u);
    EXPECT_EQ(root.Children[0]->Local, "html\\Q&A.htm");
    // Only the Local value is decoded; Name keeps its references exactly as they appear in the
    // sitemap.
    EXPECT_EQ(root.Children[0]->Name, "Q&amp;A");  // names stay markup text
    EXPECT_EQ(root.Children[2]->Local, sjis("html\\ソ.htm"));
}

}  // namespace
}  // namespace corvinel::translator
