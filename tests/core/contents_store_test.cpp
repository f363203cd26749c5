/*
 * Tests loading and saving the contents file and the topic files it names. record builds one
 * contents record as CRLF lines: a !!! start line, numbered key lines and a !!!! end line.
 * topicFile builds a topic file whose body follows its [Date] line. The fixture writes a contents
 * file into a TempFolder and loads it into the tree, with that folder as the project root. The
 * tests then check the tree's shape, item fields, the bytes saveContents writes, and the file and
 * line carried by each error.
 */
#include "core/contents_store.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text/contained_path.h"
#include "text/file_error.h"
#include "text/stored_path.h"

namespace corvinel::core {
namespace {

using testing::sjis;
using testing::TempFolder;

// Without an image, a record is 11 lines: !!!, keys 0 to 5, 7, 8, 9 and !!!!. A key 6 line makes
// it 12. The expected error line numbers below count from this.
std::string record(int level, const std::string& name, const std::string& file, int kind,
                   const std::string& bookEdit = "0", const std::string& image = "") {
    return "!!!\r\n0:" + std::to_string(level) + "\r\n1:" + name + "\r\n2:kw\r\n3:" + file +
           "\r\n4:IDH\r\n5:" + std::to_string(kind) + "\r\n" +
           (image.empty() ? "" : "6:" + image + "\r\n") + "7:10001\r\n8:" + bookEdit +
           "\r\n9:0\r\n!!!!\r\n";
}

// The body comes after the [Date] line. Name is x, and KeyWord and Context are empty.
std::string topicFile(const std::string& body) {
    return "[Info]\r\nName=x\r\nKeyWord=\r\nContext=\r\n[Date]\r\n" + body;
}

// "name@level" of every node in tree order.
std::string shape(const ContentTree& tree) {
    std::string out;
    tree.forEach([&out](const TreeNode& node) {
        out += node.text().bytes() + "@" + std::to_string(node.level()) + " ";
    });
    return out;
}

class ContentsStore : public ::testing::Test {
  protected:
    // load writes the text as the contents file and reads it, resolving topic file names against
    // the temporary folder.
    void load(const std::string& contents) {
        folder.write(kContentsFileName, contents);
        loadContents(tree, folder / kContentsFileName, folder.path());
    }
    TempFolder folder;
    ContentTree tree;
};

TEST_F(ContentsStore, RoundTripIsByteExact) {
    // Levels 0, 2, 1; a title with a colon; a name whose bytes hold 0x5C ("ソ", "表");
    // a body holding a "[Date]" line; a body without a final line break.
    const std::string so = sjis("ソフト表");
    const std::string contents = record(0, "Head", "h.db", 0, "-1", "0") +
                                 record(2, "A: b:c", so + ".db", 1, "0", "8") +
                                 record(1, so, "sub\\t.db", 1, "0", "11");
    folder.write("h.db", topicFile("[Date]\r\nafter\r\n"));
    folder.write("ソフト表.db", topicFile("L1\r\nL2"));
    folder.write("sub/t.db", topicFile(""));
    const auto projectFiles = [&] {
        return folder.read("h.db") + folder.read("ソフト表.db") + folder.read("sub/t.db");
    };
    load(contents);
    // The levels 0, 2, 1 load as 0, 1, 1, because a node can nest at most one level deeper than
    // the one before. That is also why the save writes level 1 where the file had 2.
    EXPECT_EQ(shape(tree), "Head@0 A: b:c@1 " + so + "@1 ");
    // Only the first [Date] line starts the body; a later [Date] line stays part of it.
    EXPECT_EQ(tree.firstRoot()->item().Body, "[Date]\r\nafter\r\n");
    // A body without a final line break gains CRLF on load, and the save below writes it that way.
    EXPECT_EQ(tree.firstRoot()->firstChild()->item().Body, "L1\r\nL2\r\n");
    // The book-edit field -1 reads as true.
    EXPECT_TRUE(tree.firstRoot()->item().BookEdit);

    saveContents(tree, folder.path());
    const std::string expected = record(0, "Head", "h.db", 0, "-1", "0") +
                                 record(1, "A: b:c", so + ".db", 1, "0", "8") +
                                 record(1, so, "sub\\t.db", 1, "0", "11");
    EXPECT_EQ(folder.read(kContentsFileName), expected);
    EXPECT_EQ(folder.read("ソフト表.db"), topicFile("L1\r\nL2\r\n"));
    // After the first save, two more load and save rounds must leave both the contents file and
    // every topic file byte-identical.
    const std::string afterFirstSave = projectFiles();

    for (int i = 0; i < 2; ++i) {
        loadContents(tree, folder / kContentsFileName, folder.path());
        saveContents(tree, folder.path());
        EXPECT_EQ(folder.read(kContentsFileName), expected);
        EXPECT_EQ(projectFiles(), afterFirstSave);
    }
    EXPECT_EQ(tree.firstRoot()->item().Body, "[Date]\r\nafter\r\n");
}

// Kind 1 without key 6 gets image 8, and kind 0 gets image 0. Kind 2 stores 7 but shows image 4.
// Kind 300 is stored as 300 % 256 = 44 with its shown image left at 0.
TEST_F(ContentsStore, FieldRules) {
    folder.write("t.db", topicFile(""));
    // No key-6 line: image from the kind. Kind 2 shows image 4 whatever its index.
    load(record(0, "a", "t.db", 1) + record(0, "b", "t.db", 0) +
         record(0, "c", "t.db", 2, "0", "7") + record(0, "d", "t.db", 300));
    const auto nodes = tree.inTreeOrder();
    EXPECT_EQ(nodes[0]->item().ImageIndex, 8);
    EXPECT_EQ(nodes[0]->imageIndex(), 8);
    EXPECT_EQ(nodes[1]->item().ImageIndex, 0);
    EXPECT_EQ(nodes[2]->item().ImageIndex, 7);
    EXPECT_EQ(nodes[2]->imageIndex(), 4);
    EXPECT_EQ(nodes[2]->selectedIndex(), 4);
    EXPECT_EQ(nodes[3]->item().Kind, 300 % 256);
    EXPECT_EQ(nodes[3]->imageIndex(), 0);  // another kind keeps the images unset
}

// Numbers read as true unless zero, so 0.0 is false and 2.5 is true. True and FALSE are read
// without regard to case. Anything else, including empty text and nan, gives no value.
TEST(BooleanText, NumbersAndWords) {
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {{"-1", true},          {"0", false},       {"1", true},          {"True", true},
                 {"true", true},        {"FALSE", false},   {"0.0", false},       {"2.5", true},
                 {"yes", std::nullopt}, {"", std::nullopt}, {"nan", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(parseBooleanText(c.text), c.value) << c.text;
    }
}

// The levels 0, 3, 5, 1, -4, 1 load as 0, 1, 2, 1, 0, 1. Each deeper step is cut to one, and -4
// reads as 0.
TEST_F(ContentsStore, LevelsNestOneDeeperAtMostAndNegativeLevelsAreRoots) {
    folder.write("t.db", topicFile(""));
    std::string contents;
    for (const auto& [level, name] : std::vector<std::pair<int, std::string>>{
             {0, "a"}, {3, "b"}, {5, "c"}, {1, "d"}, {-4, "e"}, {1, "f"}}) {
        contents += record(level, name, "t.db", 1);
    }
    load(contents);
    // b and c nest one deeper each; d climbs from c's real level (2) to 1; the negative
    // level reads as 0; f rises under e.
    EXPECT_EQ(shape(tree), "a@0 b@1 c@2 d@1 e@0 f@1 ");
}

// Text before the first record, text between records, a line without a colon and the unknown key
// 42 are all passed over, while the record's known keys still load.
TEST_F(ContentsStore, LinesOutsideRulesAreSkipped) {
    folder.write("t.db", topicFile("x\r\n"));
    load(
        "garbage before\r\n!!!\r\n1:kept\r\nno colon here\r\n42:unknown\r\n0:0\r\n"
        "3:t.db\r\n!!!!\r\nbetween\r\n");
    EXPECT_EQ(shape(tree), "kept@0 ");
    EXPECT_EQ(tree.firstRoot()->item().Body, "x\r\n");
}

// A record with no !!!! end line still loads when it has its name and file lines. Fields it lacks,
// such as the context number and book edit, take their defaults.
TEST_F(ContentsStore, ACutRecordThatNamesItsNodeIsReadWithDefaults) {
    folder.write("t.db", topicFile("x\r\n"));
    // Cut after the file name, at the end and before the next record.
    const std::string cut = "!!!\r\n0:0\r\n1:cut\r\n2:kw\r\n3:t.db\r\n4:IDH_CUT\r\n";
    load(cut + record(1, "next", "t.db", 1) + cut);
    EXPECT_EQ(shape(tree), "cut@0 next@1 cut@0 ");
    const TTopicItem& item = tree.firstRoot()->item();
    EXPECT_EQ(item.Context, "IDH_CUT");
    EXPECT_EQ(item.ContextNumber, "");
    EXPECT_FALSE(item.BookEdit);
    EXPECT_EQ(item.Body, "x\r\n");
}

// Each of these would load as fewer nodes than the file holds: the load stops
// naming the file and the line, so no save writes over what was not read.
TEST_F(ContentsStore, AFileThatCannotBeReadWholeStopsTheLoad) {
    // Putting a NUL after each byte makes UTF-16LE text of the ASCII record.
    folder.write("t.db", topicFile(""));
    const std::string good = record(0, "a", "t.db", 1);
    std::string utf16 = "\xFF\xFE";
    for (const char c : good) {
        utf16 += std::string{c, '\0'};
    }
    const struct {
        const char* what;
        std::string contents;
        std::size_t line;
        const char* reason;
    } cases[] = {
        {"UTF-16 with its mark", utf16, 1, "文字コード"},
        {"UTF-16 without a mark", utf16.substr(2), 1, "文字コード"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + good, 1, "文字コード"},
        {"NUL bytes later on", good + good + std::string(8, '\0'), 23, "文字コード"},
        {"garbage", "\x93\xfa\x96{\r\n\x01\x02 garbage", 0, "1つもありません"},
        {"only blank lines", "\r\n\r\n\r\n", 0, "1つもありません"},
        {"cut inside the last record", good + "!!!\r\n0:0\r\n1:b\r\n", 12, "切れて"},
        {"cut before the next record", "!!!\r\n0:0\r\n" + good, 1, "切れて"},
        {"damaged record start", good + "!!\r\n0:0\r\n1:b\r\n3:t.db\r\n!!!!\r\n", 13, "!!!"},
    };
    for (const auto& c : cases) {
        try {
            load(c.contents);
            ADD_FAILURE() << c.what;
        } catch (const ContentsFormatError& error) {
            EXPECT_EQ(error.file(), folder / kContentsFileName) << c.what;
            EXPECT_EQ(error.line(), c.line) << c.what;
            EXPECT_NE(error.reason().find(c.reason), std::string::npos)
                << c.what << ": " << error.reason();
        }
    }
}

// Each failure leaves the nodes loaded before it, here just a. The failures are a non-numeric key,
// a non-numeric level and a topic file that is missing.
TEST_F(ContentsStore, FailuresStopTheLoadKeepingEarlierNodes) {
    folder.write("t.db", topicFile(""));
    const std::string good = record(0, "a", "t.db", 1);
    EXPECT_THROW(load(good + "!!!\r\nx1:bad key\r\n!!!!\r\n" + good), ContentsFormatError);
    EXPECT_EQ(shape(tree), "a@0 ");
    EXPECT_THROW(load(good + "!!!\r\n0:one\r\n!!!!\r\n"), ContentsFormatError);
    EXPECT_EQ(shape(tree), "a@0 ");
    EXPECT_THROW(load(good + record(0, "b", "missing.db", 1) + good), text::FileError);
    EXPECT_EQ(shape(tree), "a@0 ");
    for (const char* unsafe : {"..\\outside.db", "/etc/passwd", "C:\\x.db"}) {
        try {
            load(good + record(0, "b", unsafe, 1));
            ADD_FAILURE() << unsafe;
        } catch (const text::UnsafeNameError& error) {
            // The file and the record's "3:" line, the name in the reason.
            EXPECT_EQ(error.file(), folder / kContentsFileName);
            EXPECT_EQ(error.line(), 16u);
            EXPECT_NE(error.reason().find(unsafe), std::string::npos) << error.what();
        }
    }
}

// A record without a 3: line saves with empty 2: and 3: lines, and it reloads with an empty file
// name and body.
TEST_F(ContentsStore, RecordWithoutFileNameLoadsAgainAfterASave) {
    // A hand-made record without a "3:" line, and the "3:" a save writes for it.
    folder.write("t.db", topicFile("b\r\n"));
    load("!!!\r\n0:0\r\n1:no file\r\n5:1\r\n!!!!\r\n" + record(0, "b", "t.db", 1));
    saveContents(tree, folder.path());
    const std::string saved = folder.read(kContentsFileName);
    ASSERT_NE(saved.find("1:no file\r\n2:\r\n3:\r\n"), std::string::npos);

    loadContents(tree, folder / kContentsFileName, folder.path());
    EXPECT_EQ(shape(tree), "no file@0 b@0 ");
    EXPECT_EQ(tree.firstRoot()->item().FileName, "");
    EXPECT_EQ(tree.firstRoot()->item().Body, "");
    EXPECT_EQ(tree.inTreeOrder()[1]->item().Body, "b\r\n");
    saveContents(tree, folder.path());
    EXPECT_EQ(folder.read(kContentsFileName), saved);
}

// A missing contents file loads as an empty tree. Saving that tree writes one empty contents file
// and leaves nothing else in the folder.
TEST_F(ContentsStore, MissingFileIsAnEmptyProjectAndEmptyTreeSavesEmptyFile) {
    loadContents(tree, folder / kContentsFileName, folder.path());
    EXPECT_TRUE(tree.empty());
    saveContents(tree, folder.path());
    EXPECT_EQ(folder.read(kContentsFileName), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// b.db is replaced by a directory, so the save fails on it. a.db and the contents file must still
// hold their old bytes even though a comes first.
TEST_F(ContentsStore, SaveStopsAtAnUnreadableTopicFileLeavingEveryFileAsItWas) {
    folder.write("a.db", topicFile("old\r\n"));
    folder.write("b.db", topicFile(""));
    load(record(0, "a", "a.db", 1) + record(0, "b", "b.db", 1));
    const std::string contentsBefore = folder.read(kContentsFileName);
    tree.updateItem(*tree.firstRoot(), [](TTopicItem& item) {
        item.Body = text::SjisText("new\r\n");
        item.Name = text::SjisText("renamed");
    });
    std::filesystem::remove(folder / "b.db");
    std::filesystem::create_directory(folder / "b.db");  // cannot be read as a file
    try {
        saveContents(tree, folder.path());
        FAIL();
    } catch (const text::FileError& error) {
        EXPECT_EQ(error.file(), folder / "b.db");
    }
    // Nothing is replaced before every file is ready, the nodes before included.
    EXPECT_EQ(folder.read("a.db"), topicFile("old\r\n"));
    EXPECT_EQ(folder.read(kContentsFileName), contentsBefore);
}

// A topic file without a [Date] line loads with an empty body. Saving then appends a [Date] line,
// followed by the body with a final CRLF.
TEST_F(ContentsStore, TopicFileWithoutDateLineGainsOneSoTheBodyIsKept) {
    folder.write("t.db", "[Info]\r\nName=x\r\n");
    load(record(0, "a", "t.db", 1));
    EXPECT_EQ(tree.firstRoot()->item().Body, "");
    tree.updateItem(*tree.firstRoot(),
                    [](TTopicItem& item) { item.Body = text::SjisText("<p>body</p>"); });
    saveContents(tree, folder.path());
    EXPECT_EQ(folder.read("t.db"), "[Info]\r\nName=x\r\n[Date]\r\n<p>body</p>\r\n");
}

// in.db is a link to a file inside the project: it is read and written through, and it stays a
// link. out.db points outside the project and is refused with OutsideFolderError, both on load and
// on save. The outside file keeps its text.
TEST_F(ContentsStore, TopicFilesAreReadAndWrittenOnlyInsideTheProjectAndLinksStayLinks) {
    const TempFolder outside;
    outside.write("t.db", topicFile("secret\r\n"));
    folder.write("store/real.db", topicFile("old\r\n"));
    std::filesystem::create_symlink("store/real.db", folder / "in.db");
    std::filesystem::create_symlink(outside / "t.db", folder / "out.db");

    load(record(0, "a", "in.db", 1));
    EXPECT_EQ(tree.firstRoot()->item().Body, "old\r\n");
    tree.updateItem(*tree.firstRoot(),
                    [](TTopicItem& item) { item.Body = text::SjisText("new\r\n"); });
    saveContents(tree, folder.path());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "in.db"));
    EXPECT_EQ(folder.read("store/real.db"), topicFile("new\r\n"));

    try {
        load(record(0, "a", "in.db", 1) + record(0, "b", "out.db", 1));
        ADD_FAILURE() << "a topic file outside the project was read";
    } catch (const text::OutsideFolderError& refusal) {
        EXPECT_EQ(refusal.file(), folder / "out.db");
    }
    EXPECT_EQ(shape(tree), "a@0 ");

    tree.updateItem(*tree.firstRoot(),
                    [](TTopicItem& item) { item.FileName = text::SjisText("out.db"); });
    EXPECT_THROW(saveContents(tree, folder.path()), text::OutsideFolderError);
    EXPECT_EQ(outside.read("t.db"), topicFile("secret\r\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "out.db"));
}

}  // namespace
}  // namespace corvinel::core
