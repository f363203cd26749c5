/*
 * Tests how the help-call layer packs its binary records and picks a call for each API test entry.
 * popupRecord and searchRecord are compared byte for byte against little-endian layouts.
 * apiTestCall turns an ApiTestInput, a flag and a help file path into an optional ApiCall that
 * holds a target file, a command number and a payload. sendTo then hands such a call, or a
 * HelpCall, to a help::HelpEntry, whose received calls the last test records.
 */
#include "compile/api_records.h"
#include "compile/run_rules.h"

#include <gtest/gtest.h>

#include "help/help_entry.h"
#include "support/temp_folder.h"

namespace corvinel::compile {
namespace {

// Every field is a 32-bit little-endian word, so 52 bytes hold 13 of them. The id 10000 is 0x2710
// and lands as 0x10 0x27, and a negative coordinate is stored in two's complement, so -2 becomes
// 0xfffffffe.
TEST(ApiRecordsTest, PopupRecordIsFiftyTwoLittleEndianBytes) {
    const PopupRecord expected = {
        0x34, 0x00, 0x00, 0x00,  // size 52
        0x00, 0x00, 0x00, 0x00,  // instance
        0x10, 0x27, 0x00, 0x00,  // string id 10000
        0x00, 0x00, 0x00, 0x00,  // text pointer
        0x2c, 0x01, 0x00, 0x00,  // x 300
        0xfe, 0xff, 0xff, 0xff,  // y -2 (a screen left of the primary one)
        0xff, 0xff, 0xff, 0xff,  // foreground: default
        0xff, 0xff, 0xff, 0xff,  // background: default
        0xff, 0xff, 0xff, 0xff,  // margins
        0xff, 0xff, 0xff, 0xff,  //
        0xff, 0xff, 0xff, 0xff,  //
        0xff, 0xff, 0xff, 0xff,  //
        0x00, 0x00, 0x00, 0x00,  // font pointer
    };
    EXPECT_EQ(popupRecord(10000, 300, -2), expected);
}

// Unlike the pop-up record, the three flags take one byte each and share a single word with a
// padding byte. The address 0x12345678 appears reversed as 78 56 34 12, and only the third flag is
// set.
TEST(ApiRecordsTest, SearchRecordIsTwentyFourBytesWithOneByteFlags) {
    const SearchRecord expected = {
        0x18, 0x00, 0x00, 0x00,  // size 24
        0x00, 0x00, 0x00, 0x00,  // not Unicode
        0x78, 0x56, 0x34, 0x12,  // query address
        0xff, 0xff, 0xff, 0xff,  // proximity: default
        0x00, 0x00, 0x01, 0x00,  // stemmed, title only, execute, padding
        0x00, 0x00, 0x00, 0x00,  // window name
    };
    EXPECT_EQ(searchRecord(0x12345678), expected);
}

// Entry 0 is the only call with no help file. Entries 1 and 2 address a name inside the .chm by
// joining its path, "::/" and that name, while entries 3 to 6 address the .chm itself.
TEST(ApiTestCallTest, EachEntrySendsItsCommandFileAndData) {
    const testing::TempFolder folder;
    const auto chm = folder.write("demo.chm", "ITSF");
    const std::string file = chm.string();
    ApiTestInput input;
    input.popupId = 7;
    input.contextId = 10002;
    input.topicFile = "20051130184730187.htm";
    input.indexKeyword = "\x83\x5c";  // ソ
    input.searchQuery = "query";
    input.cursorX = 10;
    input.cursorY = 20;

    // The third member holds a number, a packed record, a raw string or a SearchRequest depending
    // on the command, and the comparison covers it as well as the file and the command.
    const ApiCall expected[] = {
        {"", 18, std::uint32_t{0}},
        {file + "::/textpopup.txt", 14, popupRecord(7, 10, 20)},
        {file + "::/20051130184730187.htm", 1, std::uint32_t{0}},
        {file, 15, std::uint32_t{10002}},
        {file, 2, std::string("\x83\x5c")},
        {file, 3, SearchRequest{"query"}},
        {file, 1, std::uint32_t{0}},
    };
    for (int entry = 0; entry < 7; ++entry) {
        input.entry = entry;
        EXPECT_EQ(apiTestCall(input, true, chm), expected[entry]) << entry;
    }
}

TEST(ApiTestCallTest, AnEmptyTopicOpensTheHelpFileItself) {
    const testing::TempFolder folder;
    const auto chm = folder.write("demo.chm", "ITSF");
    ApiTestInput input;
    input.entry = 2;
    EXPECT_EQ(apiTestCall(input, true, chm)->helpFile, chm.string());
}

// The result is empty while entry keeps its default, when the second argument is false, and, for
// entries 1 to 6, when the help file is absent; entry 0 still yields a call without the file.
TEST(ApiTestCallTest, NothingIsCalledWithoutEntrySelectionOrHelpFileButClosingNeedsNoFile) {
    const testing::TempFolder folder;
    const auto missing = folder / "demo.chm";
    ApiTestInput input;
    EXPECT_FALSE(apiTestCall(input, true, missing)) << "no entry selected";
    input.entry = 0;
    EXPECT_TRUE(apiTestCall(input, true, missing)) << "closing needs no help file";
    EXPECT_FALSE(apiTestCall(input, false, missing)) << "no HTML Help entry";
    for (int entry = 1; entry < 7; ++entry) {
        input.entry = entry;
        EXPECT_FALSE(apiTestCall(input, true, missing)) << entry;
    }
}

// The entry gets the calls as it reads them: the pop-up record's fields, texts as UTF-8.
TEST(ApiTestCallTest, CallsReachTheHelpEntryAsItReadsThem) {
    struct Entry final : help::HelpEntry {
        std::vector<std::string> calls;
        void displayTopic(std::string_view fileSpec) override {
            calls.push_back("topic " + std::string(fileSpec));
        }
        void displayContents(std::string_view fileSpec) override {
            calls.push_back("contents " + std::string(fileSpec));
        }
        void displayIndex(std::string_view, std::string_view keyword) override {
            calls.push_back("index " + std::string(keyword));
        }
        void displaySearch(std::string_view, std::string_view query) override {
            calls.push_back("search " + std::string(query));
        }
        void displayTextPopup(std::string_view, std::int32_t id, help::ScreenPoint at) override {
            calls.push_back("popup " + std::to_string(id) + " " + std::to_string(at.x) + "," +
                            std::to_string(at.y));
        }
        void displayContext(std::string_view, std::uint32_t number) override {
            calls.push_back("context " + std::to_string(number));
        }
        void closeAll() override { calls.push_back("close"); }
    } entry;
    // As the expectations show, command 14 reaches displayTextPopup with the record's id and
    // point, 2 reaches displayIndex, 3 displaySearch, 1 displayContents with the full "::/" path
    // and 18 closeAll, while a HelpCall with 15 reaches displayContext; the sjis texts arrive as
    // UTF-8.
    sendTo(entry, ApiCall{"h.chm::/textpopup.txt", 14, popupRecord(7, 300, -2)});
    sendTo(entry, ApiCall{"h.chm", 2, testing::sjis("索引")});
    sendTo(entry, ApiCall{"h.chm", 3, SearchRequest{testing::sjis("検索")}});
    sendTo(entry, ApiCall{"h.chm::/a.htm", 1, std::uint32_t{0}});
    sendTo(entry, ApiCall{"", 18, std::uint32_t{0}});
    sendTo(entry, HelpCall{"h.chm", 15, 10005});
    EXPECT_EQ(entry.calls,
              (std::vector<std::string>{"popup 7 300,-2", "index 索引", "search 検索",
                                        "contents h.chm::/a.htm", "close", "context 10005"}));
}

}  // namespace
}  // namespace corvinel::compile
