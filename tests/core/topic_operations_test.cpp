/*
 * Tests creating, editing and deleting topic and header nodes on the fixture's project in its
 * temporary folder, with a fixed clock value clockTime supplied to creation. DeletionWatch reads
 * the folder's inotify deletion events, so the tests can check the order in which files are
 * removed. Topics cover numbering from the counter, time-stamp file names and collisions, node
 * placement, file names built from titles, property edits, deletion order, and files that must
 * outlive a deletion.
 */
#include "core/topic_operations.h"

#include <sys/inotify.h>
#include <unistd.h>

#include "project_fixture.h"
#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::core {
namespace {

using testing::sjis;
using testing::sjisText;
using TopicOperations = ProjectFixture;

// The names of the files deleted in a folder, in the order the kernel saw it.
class DeletionWatch {
  public:
    // With IN_NONBLOCK, deletedFiles stops reading once the queue is empty instead of blocking.
    // Only IN_DELETE events for entries of this one folder are watched.
    explicit DeletionWatch(const std::filesystem::path& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(m_fd, folder.c_str(), IN_DELETE);
    }
    ~DeletionWatch() { ::close(m_fd); }
    std::vector<std::string> deletedFiles() const {
        std::vector<std::string> names;
        // Each event is a fixed header followed by len bytes of padded, null-terminated name, so p
        // advances by both; the buffer is aligned for that header.
        alignas(inotify_event) char buffer[8192];
        ssize_t got;
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                names.emplace_back(event->name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

  private:
    int m_fd;
};

TEST_F(TopicOperations, ProposalsComeFromTheCounter) {
    project.settings().ContextUpdate = 7;
    project.settings().StartImageTopic = 11;
    project.settings().StartImageHead = 3;
    // The proposal takes its context from the counter: 7 gives "IDH_HELP7" and the number 10000 +
    // 7 = "10007". The image comes from StartImageTopic or StartImageHead depending on the kind.
    const auto topicProposal = proposeNewNode(project.settings(), kTopic);
    EXPECT_EQ(topicProposal.Context, "IDH_HELP7");
    EXPECT_EQ(topicProposal.ContextNumber, "10007");
    EXPECT_EQ(topicProposal.ImageIndex, 11);
    EXPECT_FALSE(topicProposal.bookEditEnabled);
    EXPECT_EQ(proposeNewNode(project.settings(), kHeader).ImageIndex, 3);
    EXPECT_TRUE(proposeNewNode(project.settings(), kHeader).bookEditEnabled);

    NewNodeRequest request;
    request.fields.Name = text::SjisText("t");
    request.fields.Context = text::SjisText("MY_OWN_ID");
    // The counter advances by one even when the request brings its own Context, and the project is
    // marked modified.
    createNode(project, nullptr, request, [this] { return clockTime; });
    EXPECT_EQ(project.settings().ContextUpdate, 8);
    EXPECT_TRUE(project.modified());
}

TEST_F(TopicOperations, TimeStampNamesHaveNoLeadingZeros) {
    // The year, month, day, hour, minute, second and millisecond are joined in decimal without
    // padding, so {2005,12,4,7,3,5,9} gives "2005124735" followed by "9".
    EXPECT_EQ(timeStampName({2005, 11, 30, 18, 43, 40, 437}), "20051130184340437");
    EXPECT_EQ(timeStampName({2005, 12, 4, 7, 3, 5, 9}),
              "2005124735"
              "9");
    EXPECT_EQ(timeStampName({2006, 1, 1, 9, 5, 3, 40}), "20061195340");
}

TEST_F(TopicOperations, CreateWritesTheTopicFileAndAddsTheNodeLast) {
    NewNodeRequest request;
    request.Kind = kTopic;
    request.fields.Name = sjisText("ソフト表");
    request.fields.KeyWord = sjisText("表");
    request.fields.Context = text::SjisText("IDH_HELP0");
    request.fields.ContextNumber = text::SjisText("10000");
    request.fields.ImageIndex = 12;
    TreeNode& node = createNode(project, nullptr, request, [this] { return clockTime; });
    // The file is named from the clock stamp plus ".db" and holds only the Info header with an
    // empty body. The contents file is not written by creation.
    EXPECT_EQ(node.item().FileName, "20061195340.db");
    EXPECT_EQ(folder.read("20061195340.db"), "[Info]\r\nName=" + sjis("ソフト表") +
                                                 "\r\nKeyWord=" + sjis("表") +
                                                 "\r\nContext=IDH_HELP0\r\n[Date]\r\n");
    EXPECT_EQ(node.imageIndex(), 12);
    EXPECT_EQ(node.item().ContextNumber, "10000");
    EXPECT_EQ(node.item().Body, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "Contents.tdb"));  // nothing saved
}

TEST_F(TopicOperations, PlacementAsSiblingOrChild) {
    TreeNode& h = header("H");
    TreeNode& a = topic("a", &h);  // child of a header
    topic("b", &h);
    // shape lists each node as name@depth. Creating "as child" of a topic puts the node last among
    // that topic's siblings. Passing false with a header puts it at the header's level, and
    // nullptr puts it last among the roots.
    create("c", kTopic, &a, true);   // "as child" of a topic: last sibling, not after a
    create("d", kTopic, &h, false);  // same level as the header
    create("e", kTopic, nullptr, true);
    EXPECT_EQ(shape(), "H@0 a@1 b@1 c@1 d@0 e@0 ");
}

TEST_F(TopicOperations, NewFilesNeverOverwriteExistingOnes) {
    // Same millisecond twice, and stamps that run together (1 Nov vs 11 Jan).
    TreeNode& first = topic("a");
    TreeNode& second = topic("b");
    // A name already in use gets "_2" before ".db".
    EXPECT_EQ(first.item().FileName, "20061195340.db");
    EXPECT_EQ(second.item().FileName, "20061195340_2.db");
    clockTime = {2006, 11, 1, 1, 1, 1, 1};
    TreeNode& november = topic("c");
    clockTime = {2006, 1, 11, 1, 1, 1, 1};
    TreeNode& january = topic("d");
    // 1 Nov and 11 Jan both give the digits "2006111111..." at these times, so the second name
    // must get a suffix.
    EXPECT_NE(november.item().FileName, january.item().FileName);
    folder.write("taken.db", "not ours");
    project.settings().GenNameTitle = true;
    EXPECT_EQ(topic("taken").item().FileName, "taken_2.db");
    EXPECT_EQ(folder.read("taken.db"), "not ours");
    EXPECT_EQ(topic("Intro").item().FileName, "Intro.db");
    // Names are compared without regard to case, so "intro" collides with "Intro.db".
    EXPECT_EQ(topic("intro").item().FileName, "intro_2.db");  // pages must differ beyond case
}

TEST_F(TopicOperations, TitlesThatCannotNameAFileFailWithTheName) {
    project.settings().GenNameTitle = true;
    // Titles with a slash, a backslash, a colon or a tab, dot names, and a 300-character name each
    // fail with a TopicFileNameError whose message mentions ".db". The counter has still advanced
    // and the project is marked modified.
    for (const std::string& title :
         {std::string("a/b"), std::string(".."), std::string("."), sjis("表\\x"),
          sjis("Q:よくある質問"), std::string("a\tb"), std::string(300, 'x')}) {
        const int counter = project.settings().ContextUpdate;
        project.setModified(false);
        try {
            topic(title);
            FAIL() << title;
        } catch (const TopicFileNameError& error) {
            EXPECT_NE(std::string(error.what()).find(".db"), std::string::npos);
        }
        EXPECT_EQ(project.settings().ContextUpdate, counter + 1);
        EXPECT_TRUE(project.modified());
    }
    EXPECT_TRUE(project.tree().empty());
    // No node was added and no file was left behind by the failed titles.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    // A title whose Shift_JIS bytes hold 0x5C is a plain name.
    EXPECT_EQ(topic(sjis("ソ表")).item().FileName, sjis("ソ表") + ".db");
    EXPECT_TRUE(exists("ソ表.db"));
}

TEST_F(TopicOperations, EditChangesFieldsButNeverKindOrFileName) {
    project.settings().GenNameTitle = true;
    TreeNode& node = topic("Intro");
    // editableProperties gives fields for topics and headers, but nothing for nullptr or a
    // file-only node.
    auto properties = editableProperties(&node).value();
    EXPECT_FALSE(properties.bookEditEnabled);
    properties.fields.Name = text::SjisText("Renamed");
    properties.fields.ImageIndex = 20;
    properties.fields.NoWYSIWYG = true;
    project.setModified(false);
    // applyProperties changes the name, image and NoWYSIWYG in the tree and marks the project
    // modified. It keeps the file name, and the topic file still holds "Name=Intro".
    applyProperties(project, node, properties);
    EXPECT_TRUE(project.modified());
    EXPECT_EQ(node.text(), "Renamed");
    EXPECT_EQ(node.item().FileName, "Intro.db");
    EXPECT_EQ(node.imageIndex(), 20);
    EXPECT_TRUE(node.item().NoWYSIWYG);
    EXPECT_NE(folder.read("Intro.db").find("Name=Intro"), std::string::npos);

    EXPECT_TRUE(editableProperties(&header("H"))->bookEditEnabled);
    EXPECT_FALSE(editableProperties(nullptr));
    project.tree().updateItem(node, [](TTopicItem& item) { item.Kind = kFileOnlyKind; });
    EXPECT_FALSE(editableProperties(&node));
}

TEST_F(TopicOperations, DeleteRemovesChildrenFilesBeforeParentsThenSaves) {
    TreeNode& h = header("H");
    TreeNode& a = topic("a", &h);
    TreeNode& sub = header("S", &h);
    TreeNode& s1 = topic("s1", &sub);
    TreeNode& keep = topic("keep");
    // A different millisecond gives "third" its own file name. Making it file-only keeps that file
    // when its parent is deleted.
    clockTime.millisecond = 99;
    TreeNode& third = topic("third", &h);
    project.tree().updateItem(
        third, [](TTopicItem& item) { item.Kind = kFileOnlyKind; });  // its file stays
    const std::string thirdFile = third.item().FileName.bytes();
    project.setEditingNode(&s1);

    std::vector<std::string> expectedOrder;
    // Deletion takes the last child first and each subtree before its parent; "third" is skipped
    // because its file stays.
    for (TreeNode* n : {&s1, &sub, &a, &h}) {  // last child first, children before parents
        expectedOrder.push_back(n->item().FileName.bytes());
    }
    DeletionWatch watch(folder.path());
    deleteSelectedNode(project, &h);
    EXPECT_EQ(watch.deletedFiles(), expectedOrder);
    EXPECT_EQ(shape(), "keep@0 ");
    EXPECT_EQ(project.editingNode(), nullptr);
    // deleteSelectedNode saves afterwards, so the flag is clear. The editing node is dropped
    // because s1 lay inside the deleted branch.
    EXPECT_FALSE(project.modified());  // saved
    EXPECT_TRUE(exists(keep.item().FileName.bytes()));
    EXPECT_TRUE(exists(thirdFile));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 4);
    EXPECT_EQ(shapeAfterSaveAndReload(), "keep@0 ");
}

TEST_F(TopicOperations, DeletingLeavesFilesOtherNodesAndTheProjectStillUse) {
    TreeNode& gone = topic("gone");
    TreeNode& sharer = topic("sharer");
    topic("stray");
    // A hand-made Contents.tdb may share files.
    project.tree().updateItem(sharer,
                              [&gone](TTopicItem& item) { item.FileName = gone.item().FileName; });
    deleteSelectedNode(project, &gone);
    EXPECT_TRUE(exists(sharer.item().FileName.bytes()));
    EXPECT_EQ(shapeAfterSaveAndReload(), "sharer@0 stray@0 ");
    // Even when a node names Contents.tdb or the project file, deleteBranch leaves that file in
    // place.
    for (const char* own : {"Contents.tdb", "p.cprj"}) {
        project.tree().updateItem(*project.tree().lastRoot(),
                                  [own](TTopicItem& item) { item.FileName = text::SjisText(own); });
        deleteBranch(project, *project.tree().lastRoot());
        EXPECT_TRUE(exists(own)) << own;
        topic("stray");
    }
}

TEST_F(TopicOperations, DeletingRemovesNothingOutsideTheProject) {
    const testing::TempFolder outside;
    outside.write("x.db", "x");
    outside.write("y.db", "y");
    std::filesystem::create_directory_symlink(outside.path(), folder / "sub");
    std::filesystem::create_symlink(outside / "y.db", folder / "out.db");
    // Neither a path through the linked folder, written with either separator, nor a linked file
    // may remove a target outside the project. The link file itself is removed, while the linked
    // folder stays.
    for (const char* name : {"sub\\x.db", "sub/x.db", "out.db"}) {
        TreeNode& node = topic("n");
        project.tree().updateItem(node,
                                  [name](TTopicItem& item) { item.FileName = sjisText(name); });
        deleteBranch(project, node);
        EXPECT_EQ(outside.read("x.db"), "x") << name;
        EXPECT_EQ(outside.read("y.db"), "y") << name;
    }
    // The link itself was the project's to delete.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "out.db"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "sub"));
}

TEST_F(TopicOperations, TheCounterStopsAtItsLargestValue) {
    // The counter stays at INT32_MAX instead of wrapping when a topic is created.
    project.settings().ContextUpdate = INT32_MAX;
    topic("a");
    EXPECT_EQ(project.settings().ContextUpdate, INT32_MAX);
}

TEST_F(TopicOperations, DeletingElsewhereKeepsTheEditorsUnsavedText) {
    TreeNode& edited = topic("edited");
    TreeNode& gone = topic("gone");
    project.setEditingNode(&edited);
    // When another node is deleted, the callback stores the editor text into the editing node
    // before saving, so the typed text reaches that node's file and the node stays the editing
    // one.
    deleteSelectedNode(project, &gone,
                       [](TTopicItem& item) { item.Body = text::SjisText("typed\r\n"); });
    EXPECT_EQ(project.editingNode(), &edited);
    EXPECT_NE(folder.read(edited.item().FileName.bytes()).find("typed"), std::string::npos);
}

}  // namespace
}  // namespace corvinel::core
