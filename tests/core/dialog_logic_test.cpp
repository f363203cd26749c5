/*
 * Checks the project settings dialog's form logic and the context ID editor against a project
 * built by ProjectFixture, whose create command gives each new node its proposed context and
 * number. The settings form is filled from the project, edited the way the dialog would edit it,
 * then applied back. The editor holds edits to itself, and they reach the tree records only
 * through commit.
 */
#include "core/context_id_editor.h"
#include "core/project_settings_form.h"
#include "project_fixture.h"

namespace corvinel::core {
namespace {

using DialogLogic = ProjectFixture;

// The tree is H with child a, then Book, then b. The plain header H is left out and the BookEdit
// header Book stays, so the list is a, Book, b.
TEST_F(DialogLogic, DefaultPageListsTopicsAndEditableHeadersInTreeOrder) {
    TreeNode& h = header("H");
    topic("a", &h);
    TreeNode& book = header("Book");
    project.tree().updateItem(book, [](TTopicItem& item) { item.BookEdit = true; });
    topic("b");
    // A default page that matches no listed file selects the first entry, index 0.
    project.settings().defaultpage = text::SjisText("names no page");
    auto form = fillProjectSettingsForm(project);
    ASSERT_EQ(form.defaultPages.size(), 3u);
    EXPECT_EQ(form.defaultPages[0].name, "a");
    EXPECT_EQ(form.defaultPages[1].name, "Book");
    EXPECT_EQ(form.defaultPageIndex, 0u);

    project.settings().defaultpage = book.item().FileName;
    form = fillProjectSettingsForm(project);
    EXPECT_EQ(form.defaultPageIndex, 1u);

    // Index 2 picks b, whose file name becomes the default page on apply.
    form.defaultPageIndex = 2;
    form.values.HelpType = kWebHelp;
    form.values.NavWidth = 250;
    form.values.ContextUpdate = 99;  // not the dialog's to change
    form.values.Theme = text::SjisText("Other");
    project.setModified(false);
    applyProjectSettingsForm(project, form);
    EXPECT_TRUE(project.modified());
    EXPECT_EQ(project.settings().HelpType, 3);
    EXPECT_EQ(project.settings().NavWidth, 250);
    // ContextUpdate and Theme keep their old values, because apply does not take them from the
    // form.
    EXPECT_EQ(project.settings().ContextUpdate, 4);
    EXPECT_EQ(project.settings().Theme, "Default");
    EXPECT_EQ(project.settings().defaultpage, form.defaultPages[2].item->FileName);
}

// With only a plain header there is nothing to choose, so the index stays 0 and apply leaves the
// default page as it was.
TEST_F(DialogLogic, EmptyDefaultPageListKeepsTheSetting) {
    header("H");
    project.settings().defaultpage = text::SjisText("old.db");
    const auto form = fillProjectSettingsForm(project);
    EXPECT_TRUE(form.defaultPages.empty());
    EXPECT_FALSE(form.defaultPageIndex);
    applyProjectSettingsForm(project, form);
    EXPECT_EQ(project.settings().defaultpage, "old.db");
}

TEST_F(DialogLogic, ContextIdEditsReachRecordsOnlyOnCommit) {
    TreeNode& h = header("H");
    TreeNode& a = topic("a", &h);
    topic("b", &h);
    project.tree().updateItem(
        h, [](TTopicItem& item) { item.Kind = kFileOnlyKind; });  // every kind is listed
    // The editor lists all three nodes in tree order; entry 1 is a, with the first proposed
    // context and number.
    ContextIdEditor editor(project.tree());
    ASSERT_EQ(editor.entries().size(), 3u);
    EXPECT_EQ(editor.entries()[0].Name, "H");
    EXPECT_EQ(editor.entries()[1].Context, "IDH_HELP1");
    EXPECT_EQ(editor.entries()[1].ContextNumber, "10001");

    // The empty context and the new number are held in the editor only, so a's record still shows
    // 10001 below.
    editor.edit(1, text::SjisText(), text::SjisText("20000"));
    project.setModified(false);
    EXPECT_EQ(a.item().ContextNumber, "10001");
    {
        // A second editor destroyed without commit leaves the project unmodified.
        ContextIdEditor cancelled(project.tree());
        cancelled.edit(1, text::SjisText("X"), text::SjisText("Y"));
    }
    EXPECT_FALSE(project.modified());
    // commit writes both fields, including the empty context, and marks the project modified.
    editor.commit(project);
    EXPECT_TRUE(project.modified());
    EXPECT_EQ(a.item().ContextNumber, "20000");
    EXPECT_EQ(a.item().Context, "");
    project.save();
    // The saved Contents.tdb holds a's record with an empty field 4 and the new number in field 7.
    EXPECT_NE(folder.read("Contents.tdb")
                  .find("1:a\r\n2:a\r\n3:" + a.item().FileName.bytes() +
                        "\r\n4:\r\n5:1\r\n6:8\r\n7:20000\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace corvinel::core
