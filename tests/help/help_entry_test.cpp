/*
 * Unit tests for the pieces between the help entry calls and the viewer: parseHelpAddress,
 * HelpContents and HelpIndex built from sitemap text, popupText with addDefinedNumbers, and
 * callEntry's dispatch of numbered commands. RecordingEntry implements HelpEntry by appending one
 * string per call. The CallEntry test uses it to check which methods callEntry reached, in what
 * order and with what arguments. It also checks that unknown commands or data of the wrong kind
 * reach none.
 */
#include "help/help_entry.h"

#include <gtest/gtest.h>

#include "help/help_address.h"
#include "help/help_contents.h"
#include "help/text_popups.h"
#include "markup/sitemap.h"

namespace corvinel::help {
namespace {

TEST(HelpAddress, SplitsFilePageAnchorAndWindow) {
    // Expected fields in order: file, page, anchor, window. "::" starts the page, "#" the anchor
    // and ">" the window. The "mk:@MSITStore:" and "MS-ITS:" prefixes are removed, and the page's
    // leading slash or backslash is dropped while inner backslashes stay.
    const struct {
        std::string_view fileSpec;
        HelpAddress expected;
    } cases[] = {
        {"/opt/c/Corvinel.chm", {"/opt/c/Corvinel.chm", "", "", ""}},
        {"/opt/c/Corvinel.chm::/20051127123334281.htm#editpath",
         {"/opt/c/Corvinel.chm", "20051127123334281.htm", "editpath", ""}},
        {"h.chm::\\sub\\page.htm", {"h.chm", "sub\\page.htm", "", ""}},
        {"h.chm::/page.htm>main", {"h.chm", "page.htm", "", "main"}},
        {"h.chm>main", {"h.chm", "", "", "main"}},
        {"mk:@MSITStore:/x/h.chm::/a.htm", {"/x/h.chm", "a.htm", "", ""}},
        {"MS-ITS:h.chm::/画面.htm#上", {"h.chm", "画面.htm", "上", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseHelpAddress(c.fileSpec), c.expected) << c.fileSpec;
    }
}

// Parses sitemap markup into the entries both HelpContents and HelpIndex are built from.
std::vector<markup::SitemapEntry> sitemap(std::string_view items) {
    return markup::readSitemap(items);
}

TEST(HelpContents, NestsEachListUnderTheItemBeforeIt) {
    // Items are numbered in document order: A 0, A1 1, deep 2, B 3. A1's list holds a list
    // directly inside another list.
    const HelpContents contents(sitemap(
        R"(<UL><LI><OBJECT type="text/sitemap"><param name="Name" value="A"></OBJECT>
        <UL><LI><OBJECT type="text/sitemap"><param name="Name" value="A1">
        <param name="Local" value="a1.htm"></OBJECT>
        <UL><UL><LI><OBJECT type="text/sitemap"><param name="Name" value="deep"></OBJECT></UL></UL>
        </UL><LI><OBJECT type="text/sitemap"><param name="Name" value="B"></OBJECT></UL>)"));
    ASSERT_EQ(contents.items().size(), 4u);
    EXPECT_EQ(contents.topLevel(), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(contents.items()[0].children, (std::vector<std::size_t>{1}));
    // deep's parent is A1, though its list sits two levels below A1's.
    EXPECT_EQ(contents.items()[2].parent, 1u) << "a list two levels deeper still nests once";
    // firstPage is the first item with a Local: A has none, so A1 (1) is chosen.
    EXPECT_EQ(contents.firstPage(), 1u);
}

TEST(HelpIndex, SortsKeywordsWithTheirSubKeywordsAndFindsTypedText) {
    // 表示 has two Name/Local pairs and the sub-keyword 色; beta has only a See Also; Alpha has one
    // Local.
    const HelpIndex index(sitemap(
        R"(<UL><LI><OBJECT type="text/sitemap"><param name="Name" value="表示">
        <param name="Name" value="ページ一"><param name="Local" value="1.htm">
        <param name="Name" value="ページ二"><param name="Local" value="2.htm"></OBJECT>
        <UL><LI><OBJECT type="text/sitemap"><param name="Name" value="色">
        <param name="Local" value="3.htm"></OBJECT></UL>
        <LI><OBJECT type="text/sitemap"><param name="Name" value="beta">
        <param name="See Also" value="表示"></OBJECT>
        <LI><OBJECT type="text/sitemap"><param name="Name" value="Alpha">
        <param name="Local" value="a.htm"></OBJECT></UL>)"));
    std::vector<std::string> keywords;
    for (const IndexItem& item : index.items()) {
        keywords.push_back(item.keyword);
    }
    // Sorting ignores case, so Alpha precedes beta. 色 keeps its place right after its parent 表示
    // rather than being sorted on its own.
    EXPECT_EQ(keywords, (std::vector<std::string>{"Alpha", "beta", "表示", "色"}));
    EXPECT_EQ(index.items()[3].level, 1);
    // The first Name is the keyword; each further Name/Local pair becomes one topic.
    ASSERT_EQ(index.items()[2].topics.size(), 2u);
    EXPECT_EQ(index.items()[2].topics[1].name, "ページ二");
    // Alpha's single Local has no Name of its own, so the topic takes the keyword.
    EXPECT_EQ(index.items()[0].topics[0].name, "Alpha") << "a topic without its own name";
    EXPECT_EQ(index.items()[1].seeAlso, "表示");

    EXPECT_EQ(index.find("ａｌ"), 0u) << "full-width, any case";
    EXPECT_EQ(index.find("BE"), 1u);
    EXPECT_EQ(index.find("b"), 1u);
    // find gives the first keyword at or after the folded text: "c" falls between beta and 表示,
    // giving 2. Nothing sorts at or after 須, and empty text finds nothing.
    EXPECT_EQ(index.find("c"), 2u) << "nothing starts so: the next keyword";
    EXPECT_FALSE(index.find("須"));
    EXPECT_FALSE(index.find(""));
}

TEST(TextPopups, FindTheTopicByNumberOrByADefinedName) {
    // Three topics, named by a decimal number, by a defined name and by a hexadecimal number under
    // an upper-case directive.
    const std::string file =
        ".topic 10000\r\nThe first.\r\n\r\n.topic IDH_SECOND\r\n二つ目の\r\n説明\r\n\r\n"
        ".TOPIC 0x10\r\nHex.\r\n";
    DefinedNumbers numbers;
    // Only #define lines add names; the comment line between them is passed over.
    addDefinedNumbers("#define IDH_SECOND 10001\r\n// note\r\n#define IDH_OTHER 7\r\n", numbers);
    EXPECT_EQ(popupText(file, 10000, numbers), "The first.");
    // A topic's lines are joined with "\n". The CRLFs and the blank line ending the topic are left
    // out.
    EXPECT_EQ(popupText(file, 10001, numbers), "二つ目の\n説明");
    // 0x10 is 16.
    EXPECT_EQ(popupText(file, 16, numbers), "Hex.");
    // 7 is defined, as IDH_OTHER, but no topic uses that name or number.
    EXPECT_FALSE(popupText(file, 7, numbers));
    EXPECT_FALSE(popupText("no topics here", 10000, numbers));
}

// Records the calls it gets.
class RecordingEntry final : public HelpEntry {
  public:
    // One entry per call, in call order.
    std::vector<std::string> calls;
    void displayTopic(std::string_view fileSpec) override { add("topic", fileSpec); }
    void displayContents(std::string_view fileSpec) override { add("contents", fileSpec); }
    void displayIndex(std::string_view fileSpec, std::string_view keyword) override {
        add("index", fileSpec, keyword);
    }
    void displaySearch(std::string_view fileSpec, std::string_view query) override {
        add("search", fileSpec, query);
    }
    // The id and point are packed into the data as "id@x,y", e.g. "10000@5,6".
    void displayTextPopup(std::string_view fileSpec, std::int32_t id, ScreenPoint at) override {
        add("popup", fileSpec,
            std::to_string(id) + "@" + std::to_string(at.x) + "," + std::to_string(at.y));
    }
    void displayContext(std::string_view fileSpec, std::uint32_t number) override {
        add("context", fileSpec, std::to_string(number));
    }
    void closeAll() override { add("close", ""); }

  private:
    // Parts are joined by single spaces, so absent data leaves a trailing space, and closeAll's
    // empty spec gives "close  " with two spaces.
    void add(std::string_view what, std::string_view fileSpec, std::string_view data = {}) {
        calls.push_back(std::string(what) + " " + std::string(fileSpec) + " " + std::string(data));
    }
};

TEST(CallEntry, PassesEachNumberedCommandToItsCall) {
    RecordingEntry entry;
    // Topic and contents commands carry a number, unused here, as their data.
    callEntry(entry, "h.chm::/a.htm", kDisplayTopic, std::uint32_t{0});
    callEntry(entry, "h.chm::/a.htm", kDisplayToc, std::uint32_t{0});
    callEntry(entry, "h.chm", kDisplayIndex, std::string("表示"));
    callEntry(entry, "h.chm", kDisplaySearch, std::string("語"));
    callEntry(entry, "h.chm::/t.txt", kDisplayTextPopup, PopupData{10000, {5, 6}});
    callEntry(entry, "h.chm", kHelpContext, std::uint32_t{10005});
    callEntry(entry, "", kCloseAll, std::uint32_t{0});
    // Unknown commands and data of the wrong kind do nothing.
    callEntry(entry, "h.chm", 99, std::uint32_t{0});
    // kHelpContext given a string instead of a number must be skipped, not parsed.
    callEntry(entry, "h.chm", kHelpContext, std::string("10005"));
    EXPECT_EQ(entry.calls, (std::vector<std::string>{
                               "topic h.chm::/a.htm ", "contents h.chm::/a.htm ",
                               "index h.chm 表示", "search h.chm 語",
                               "popup h.chm::/t.txt 10000@5,6", "context h.chm 10005", "close  "}));
}

}  // namespace
}  // namespace corvinel::help
