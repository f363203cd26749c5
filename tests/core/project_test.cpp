/*
 * Tests Project, which opens a .cprj settings file together with its contents record file and
 * topic .db files, and saves them back. makeProject writes one topic file t.db, a contents file
 * with one record pointing at it, and the given project text, then returns the project path. The
 * tests check defaults for missing or bad keys, key order and preservation on save, the editor
 * text and the modified flag, failures that refuse to save or name the file, topic files recreated
 * after deletion, and detached copies saved with a revision check. They also check that leftover
 * temporary files are cleaned up on open.
 */
#include "core/project.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/contents_store.h"
#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::core {
namespace {

using testing::TempFolder;

// kTopic is a topic file header; the body text follows it directly.
const std::string kTopic = "[Info]\r\nName=t\r\nKeyWord=\r\nContext=\r\n[Date]\r\n";
// kRecord is one contents record between "!!!" and "!!!!"; its field 3 names t.db.
const std::string kRecord =
    "!!!\r\n0:0\r\n1:t\r\n2:\r\n3:t.db\r\n4:\r\n5:1\r\n6:8\r\n7:\r\n8:0\r\n9:0\r\n!!!!\r\n";

class ProjectTest : public ::testing::Test {
  protected:
    std::filesystem::path makeProject(const std::string& projectFile) {
        folder.write("t.db", kTopic + "body\r\n");
        folder.write(kContentsFileName, kRecord);
        return folder.write("p.cprj", projectFile);
    }
    TempFolder folder;
    // One Project is reused across several opens within a test.
    Project project;
};

TEST_F(ProjectTest, MissingKeysTakeDefaultsAndTheCounterCarriesOver) {
    // ContextUpdate survives the open because the file lacks that key. The other missing keys take
    // defaults, NavWidth "abc" falls back to 200, and "yes" reads as false.
    project.settings().ContextUpdate = 41;
    project.open(makeProject("[Project]\r\nGenNameTitle=yes\r\nNavWidth=abc\r\n"));
    const ProjectSettings& s = project.settings();
    EXPECT_EQ(s.ContextUpdate, 41);
    EXPECT_EQ(s.Theme, "Default");
    EXPECT_EQ(s.HelpType, 0);
    EXPECT_EQ(s.StartImageTopic, 8);
    EXPECT_EQ(s.StartImageHead, 0);
    EXPECT_EQ(s.NavWidth, 200);
    EXPECT_EQ(s.X, 380);
    EXPECT_EQ(s.Y, 211);
    EXPECT_EQ(s.Width, 564);
    EXPECT_EQ(s.Height, 445);
    EXPECT_EQ(s.Title, "");
    EXPECT_FALSE(s.GenNameTitle);
    // The name is the project file's stem: "p.cprj" gives "p".
    EXPECT_EQ(project.name(), "p");
    EXPECT_EQ(project.tree().size(), 1u);

    // Section and key names match without regard to case, and "0x10" reads as a nonzero value, so
    // GenNameTitle becomes true.
    folder.write("q.cprj", "[project]\r\ngennametitle=0x10\r\nCONTEXTUPDATE=3\r\n");
    project.open(folder / "q.cprj");
    EXPECT_TRUE(project.settings().GenNameTitle);
    EXPECT_EQ(project.settings().ContextUpdate, 3);
}

TEST_F(ProjectTest, SaveWritesKeysInOrderKeepingOtherKeysAndSections) {
    project.open(makeProject(
        "; comment\r\n[Project]\r\nTitle=T\r\nCopyright=C\r\nWeb=W\r\nTheme=Blue\r\nExtra=e\r\n"
        "\r\n[Other]\r\nk=v\r\n"));
    // kWebHelp is written as HelpType=3 below.
    project.settings().HelpType = kWebHelp;
    project.save();
    // Save drops the leading comment line and keeps the existing keys in their places. The known
    // keys that were missing are appended after them in a fixed order. The Other section is kept,
    // and each section ends with an empty line.
    EXPECT_EQ(folder.read("p.cprj"),
              "[Project]\r\nTitle=T\r\nCopyright=C\r\nWeb=W\r\nTheme=Blue\r\nExtra=e\r\n"
              "ContextUpdate=0\r\ndeploy=\r\ndefaultpage=\r\nGenNameTitle=0\r\ndeployname=\r\n"
              "HelpType=3\r\nStartImageTopic=8\r\nStartImageHead=0\r\nNavWidth=200\r\nX=380\r\n"
              "Y=211\r\nWidth=564\r\nHeight=445\r\n\r\n[Other]\r\nk=v\r\n\r\n");
}

// Off and absent, the key stays out: files of projects that never chose it keep their bytes.
TEST_F(ProjectTest, WebHelpSearchIsWrittenWhenOnAndKeptInItsPlaceOnceThere) {
    project.open(makeProject("[Project]\r\nTitle=T\r\n"));
    EXPECT_FALSE(project.settings().WebHelpSearch);
    project.save();
    // With the flag off and the key absent, save writes no line for it.
    EXPECT_EQ(folder.read("p.cprj").find("WebHelpSearch"), std::string::npos);

    project.settings().WebHelpSearch = true;
    project.save();
    // Once the flag is turned on, the key is appended after Height.
    EXPECT_TRUE(folder.read("p.cprj").ends_with("Height=445\r\nWebHelpSearch=1\r\n\r\n"));

    project.open(makeProject("[Project]\r\nWebHelpSearch=1\r\nTitle=T\r\n"));
    EXPECT_TRUE(project.settings().WebHelpSearch);
    project.settings().WebHelpSearch = false;
    project.save();
    // When the key is already in the file, it keeps its position and is written as 0 when off.
    EXPECT_TRUE(folder.read("p.cprj").starts_with("[Project]\r\nWebHelpSearch=0\r\nTitle=T\r\n"));
}

TEST_F(ProjectTest, SaveTakesTheEditorTextFirstAndClearsTheFlag) {
    project.open(makeProject("[Project]\r\n"));
    TreeNode* node = project.tree().firstRoot();
    project.setEditingNode(node);
    project.setModified();
    // The callback fills the editing node's item from the editor before anything is written; the
    // new body replaces the text after t.db's header.
    project.save([](TTopicItem& item) { item.Body = text::SjisText("edited\r\n"); });
    EXPECT_FALSE(project.modified());
    EXPECT_EQ(folder.read("t.db"), kTopic + "edited\r\n");
}

TEST_F(ProjectTest, FailedSaveNamesTheFileAndKeepsTheFlag) {
    project.open(makeProject("[Project]\r\n"));
    project.setModified();
    std::filesystem::remove(folder / "t.db");
    // A folder at t.db makes the topic write fail. The resulting FileError names that path, and
    // the modified flag stays set.
    std::filesystem::create_directory(folder / "t.db");  // cannot be read or replaced as a file
    try {
        project.save();
        FAIL();
    } catch (const text::FileError& error) {
        EXPECT_EQ(error.file(), folder / "t.db");
    }
    EXPECT_TRUE(project.modified());

    std::filesystem::remove(folder / "p.cprj");  // the project file vanished
    // With the project file gone, save throws SaveRefusedError rather than creating the file
    // again.
    EXPECT_THROW(project.save(), SaveRefusedError);
    EXPECT_FALSE(std::filesystem::exists(folder / "p.cprj"));
    EXPECT_TRUE(project.modified());
}

// Deleted behind the program's back, a topic file is written again from its
// record and body, so nothing is lost and the project opens again.
TEST_F(ProjectTest, ATopicFileThatVanishedIsMadeAnewAndNamed) {
    project.open(makeProject("[Project]\r\n"));
    // Only the in-memory tree changes, so the recreated t.db can come only from the record and
    // body held in memory.
    project.tree().updateItem(*project.tree().firstRoot(), [](TTopicItem& item) {
        item.KeyWord = text::SjisText("k");
        item.Body = text::SjisText("typed\r\n");
    });
    std::filesystem::remove(folder / "t.db");
    // save returns the topic files it had to create anew; a second save finds none.
    EXPECT_EQ(project.save(), std::vector<std::filesystem::path>{folder / "t.db"});
    EXPECT_EQ(folder.read("t.db"),
              "[Info]\r\nName=t\r\nKeyWord=k\r\nContext=\r\n[Date]\r\ntyped\r\n");
    EXPECT_TRUE(project.save().empty());
    Project reopened;
    reopened.open(folder / "p.cprj");
    EXPECT_EQ(reopened.tree().firstRoot()->item().Body, "typed\r\n");
    // madeAnewNotice builds a message that names each recreated path.
    EXPECT_NE(madeAnewNotice({folder / "t.db"}).find((folder / "t.db").string()),
              std::string::npos);
}

TEST_F(ProjectTest, ALoadThatStoppedEarlyRefusesToSaveOverTheUnreadRecords) {
    const auto file = makeProject("[Project]\r\n");
    // The middle record points to missing.db, so open stops there with a FileError. loadProblem
    // names the missing file, and the tree holds only the first record. Save is refused so that
    // the unread third record is not overwritten.
    const std::string contents =
        kRecord + "!!!\r\n0:0\r\n1:gone\r\n3:missing.db\r\n!!!!\r\n" + kRecord;
    folder.write(kContentsFileName, contents);
    EXPECT_THROW(project.open(file), text::FileError);
    ASSERT_TRUE(project.loadProblem().has_value());
    EXPECT_NE(project.loadProblem()->find("missing.db"), std::string::npos);
    EXPECT_EQ(project.tree().size(), 1u);
    EXPECT_THROW(project.save(), SaveRefusedError);
    EXPECT_EQ(folder.read(kContentsFileName), contents);

    folder.write(kContentsFileName, kRecord);  // mended: the project opens and saves again
    project.open(file);
    EXPECT_FALSE(project.loadProblem().has_value());
    EXPECT_NO_THROW(project.save());
}

// The window saves a detached copy on another thread and then marks the
// project saved; a change made meanwhile must keep the flag.
TEST_F(ProjectTest, ASavedDetachedCopyClearsTheFlagOnlyWithoutLaterChanges) {
    project.open(makeProject("[Project]\r\n"));
    TTopicItem item;
    item.Name = text::SjisText("h");
    // A header "h" is inserted at index 0 with child "c", so root(1) is the original topic t and
    // the tree holds three nodes.
    TreeNode& header = project.tree().insert(nullptr, 0, item);
    item.Name = text::SjisText("c");
    project.tree().appendChild(&header, item);
    project.setEditingNode(project.tree().root(1));
    project.setModified();
    // storeEditingBody puts the editor text into the editing node's item without saving.
    project.storeEditingBody([](TTopicItem& item) { item.Body = text::SjisText("edited\r\n"); });

    // The copy has no editing node but keeps the tree shape and the stored body.
    const std::unique_ptr<Project> copy = project.detachedCopy();
    EXPECT_EQ(copy->editingNode(), nullptr);
    ASSERT_EQ(copy->tree().size(), 3u);
    EXPECT_EQ(copy->tree().firstRoot()->firstChild()->text(), "c");
    EXPECT_EQ(copy->tree().root(1)->item().Body, "edited\r\n");
    // The revision is taken before the copy is saved. markSaved with that older revision leaves
    // the flag set when a change came after it, and clears it only for the current revision.
    const std::uint64_t revision = project.revision();
    copy->save();
    EXPECT_EQ(folder.read("t.db"), kTopic + "edited\r\n");

    project.setModified();  // changed while the copy was written
    project.markSaved(revision);
    EXPECT_TRUE(project.modified());
    project.markSaved(project.revision());
    EXPECT_FALSE(project.modified());
}

TEST_F(ProjectTest, OpeningClearsTheEditingNode) {
    project.open(makeProject("[Project]\r\n"));
    project.setEditingNode(project.tree().firstRoot());
    project.open(folder / "p.cprj");
    EXPECT_EQ(project.editingNode(), nullptr);
}

// A save killed before its rename leaves a temporary file beside the project.
TEST_F(ProjectTest, OpeningRemovesTheTemporaryFilesOfAKilledSaveUnlessOnlyChecking) {
    const auto file = makeProject("[Project]\r\n");
    // The leftover is named like a save temporary and is backdated by an hour. Leftovers::Keep
    // leaves it in place; a plain open removes it and still loads the one topic.
    const auto leftover = folder.write(".cvl.tmp0a1b2c", "[Info]\r\ncut off");
    std::filesystem::last_write_time(
        leftover, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    project.open(file, Project::Leftovers::Keep);
    EXPECT_TRUE(std::filesystem::exists(leftover));
    project.open(file);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(project.tree().size(), 1u);
}

}  // namespace
}  // namespace corvinel::core
