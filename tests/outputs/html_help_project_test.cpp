/*
 * Checks the HTML Help Workshop writers. hhcText builds the contents and hhkText the index.
 * hhpText builds the project file with its options, window, file list, aliases and map, and
 * contextMapText the .h map. writeHtmlHelpProject writes these four files, then the pages, and
 * returns the names the .hhp lists. Failures come as exceptions carrying a path: FileError for a
 * missing folder, OutsideFolderError for theme files that resolve outside the project.
 */
#include "outputs/html_help_project.h"

#include "output_fixture.h"
#include "text/contained_path.h"
#include "text/file_error.h"

namespace corvinel::outputs {
namespace {

using HtmlHelpProject = OutputFixture;

TEST_F(HtmlHelpProject, ContentsNestBranchesAndListPagesOfTopicsAndBookHeaders) {
    buildMixedTree();
    // Each object carries a Name, an ImageNumber by kind (1 for the headers, 9 for topics), and a
    // Local when the node has a page. A nested <UL> follows a header with children. 三 is listed
    // with neither ImageNumber nor Local, though the Help 2 contents leave it out.
    EXPECT_EQ(hhcText(project()), lines({
                                      "<html>",
                                      "<head>",
                                      "<title>題</title>",
                                      "</head>",
                                      "<body>",
                                      "<OBJECT type=\"text/site properties\">",
                                      "<param name=\"ImageType\" value=\"Folder\">",
                                      "<param name=\"Window Styles\" value=\"0x800027\">",
                                      "</OBJECT>",
                                      "<UL>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"本\">",
                                      "<param name=\"ImageNumber\" value=\"1\">",
                                      "<param name=\"Local\" value=\"h.htm\">",
                                      "</object>",
                                      "<UL>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"一\">",
                                      "<param name=\"ImageNumber\" value=\"9\">",
                                      "<param name=\"Local\" value=\"t1.htm\">",
                                      "</object>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"二\">",
                                      "<param name=\"ImageNumber\" value=\"9\">",
                                      "<param name=\"Local\" value=\"t2.htm\">",
                                      "</object>",
                                      "</UL>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"空\">",
                                      "<param name=\"ImageNumber\" value=\"1\">",
                                      "</object>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"三\">",
                                      "</object>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"重\">",
                                      "<param name=\"ImageNumber\" value=\"9\">",
                                      "<param name=\"Local\" value=\"t1.htm\">",
                                      "</object>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"頁\">",
                                      "<param name=\"ImageNumber\" value=\"9\">",
                                      "<param name=\"Local\" value=\"t1.htm\">",
                                      "</object>",
                                      "</UL>",
                                      "</body>",
                                      "</html>",
                                  }));
}

TEST_F(HtmlHelpProject, IndexGivesABookHeaderItsOwnPageThenEachChild) {
    buildMixedTree();
    // A header with children puts its own keyword and page, then each child's Name and Local pair,
    // into one object, with its own name twice. The children still get entries of their own, while
    // 空 and 三 get none.
    EXPECT_EQ(hhkText(project()), lines({
                                      "<html>",
                                      "<head>",
                                      "<title>題</title>",
                                      "</head>",
                                      "<body>",
                                      "<UL>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"本K\">",
                                      "<param name=\"Name\" value=\"本K\">",
                                      "<param name=\"Local\" value=\"h.htm\">",
                                      "<param name=\"Name\" value=\"一K\">",
                                      "<param name=\"Local\" value=\"t1.htm\">",
                                      "<param name=\"Name\" value=\"二K\">",
                                      "<param name=\"Local\" value=\"t2.htm\">",
                                      "</OBJECT>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"一K\">",
                                      "<param name=\"Local\" value=\"t1.htm\">",
                                      "</OBJECT>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"二K\">",
                                      "<param name=\"Local\" value=\"t2.htm\">",
                                      "</OBJECT>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"重K\">",
                                      "<param name=\"Local\" value=\"t1.htm\">",
                                      "</OBJECT>",
                                      "<LI><OBJECT type=\"text/sitemap\">",
                                      "<param name=\"Name\" value=\"頁K\">",
                                      "<param name=\"Local\" value=\"t1.htm\">",
                                      "</OBJECT>",
                                      "</UL>",
                                      "</body>",
                                      "</html>",
                                  }));
}

TEST_F(HtmlHelpProject, ProjectFileListsEachPageOnceAndAliasesEachTopicFileOnce) {
    buildMixedTree();
    const std::string log = (folder / "demo.log").string();
    // t1.htm is used by three nodes but listed once under [FILES], before the theme files. With no
    // default page set, the default topic is h.htm, the first page. The defwnd line repeats the
    // title, contents, index and that topic.
    EXPECT_EQ(hhpText(project(), folder / "demo.log"),
              lines({
                  "[OPTIONS]",
                  "Auto Index=Yes",
                  "Binary Index=Yes",
                  "Compiled file=demo.chm",
                  "Contents file=demo.hhc",
                  "Index file=demo.hhk",
                  "Default Font=MS UI Gothic,10,128",
                  "Default Window=defwnd",
                  "Display compile progress=Yes",
                  "Default topic=h.htm",
                  "Error log file=" + log,
                  "Flat=No",
                  "Full-text search=Yes",
                  "Language=0x0411 Japanese",
                  "Title=題",
                  "",
                  "[WINDOWS]",
                  "defwnd=\"題\",\"demo.hhc\",\"demo.hhk\",\"h.htm\",,,,,,0x21720,200,0x10180E,"
                  "[380,211,944,656],,0x0,,,,,0",
                  "",
                  "[FILES]",
                  "h.htm",
                  "t1.htm",
                  "t2.htm",
                  "Default\\back.gif",
                  "Default\\footer.htm",
                  "Default\\header.htm",
                  "Default\\next.gif",
                  "",
                  "[ALIAS]",
                  "IDH_H=h.htm",
                  "IDH_T1=t1.htm",
                  "IDH_T2=t2.htm",
                  "IDH_P=t1.htm",
                  "",
                  "[MAP]",
                  "#define IDH_H 10001",
                  "#define IDH_T1 10002",
                  "#define IDH_T2 10003",
                  "#define IDH_P 10007",
              }));
}

TEST_F(HtmlHelpProject, HeadersOnlyGiveNoDefaultTopicAndEmptyAliasesAndMap) {
    // Two headers and no topic page.
    core::TreeNode& a = node(nullptr, core::kHeader, "A", "a.db", "IDH_A", "1");
    node(&a, core::kHeader, "B", "b.db", "IDH_B", "2");
    settings.Title = text::SjisText("T");
    settings.X = 10;
    settings.Y = 20;
    settings.Width = 300;
    settings.Height = 400;
    settings.NavWidth = 150;
    const std::string hhp = hhpText(project(), folder / "demo.log");
    EXPECT_EQ(hhp.find("Default topic="), std::string::npos);
    // The window rectangle is [X, Y, X+Width, Y+Height]: 10,20,300,400 give [10,20,310,420].
    // NavWidth 150 takes the place of 200, and the topic field stays empty with no default page.
    EXPECT_NE(hhp.find("\r\ndefwnd=\"T\",\"demo.hhc\",\"demo.hhk\",,,,,,,0x21720,150,0x10180E,"
                       "[10,20,310,420],,0x0,,,,,0\r\n"),
              std::string::npos);
    EXPECT_NE(hhp.find("\r\n[FILES]\r\nDefault\\back.gif\r\n"), std::string::npos);
    // With no pages, [ALIAS] and [MAP] have no entries, and the .h map is an empty string.
    EXPECT_EQ(hhp.substr(hhp.find("\r\n\r\n[ALIAS]")), "\r\n\r\n[ALIAS]\r\n\r\n[MAP]\r\n");
    EXPECT_EQ(contextMapText(project()), "");
}

TEST_F(HtmlHelpProject, ASetDefaultPageIsUsedEvenWithoutItsNode) {
    node(nullptr, core::kTopic, "A", "a.db", "IDH_A", "1");
    // defaultpage names a .db source. Its .htm name becomes the default topic even though no node
    // uses missing.db.
    settings.defaultpage = text::SjisText("missing.db");
    EXPECT_NE(hhpText(project(), folder / "demo.log").find("\r\nDefault topic=missing.htm\r\n"),
              std::string::npos);
}

TEST_F(HtmlHelpProject, WritesTheFourFilesThenThePages) {
    buildMixedTree();
    settings.defaultpage = text::SjisText("t2.db");
    const HtmlHelpNames names = writeHtmlHelpProject(folder.path(), project());
    EXPECT_EQ(folder.read("demo.hhc"), hhcText(project()));
    EXPECT_EQ(folder.read("demo.hhk"), hhkText(project()));
    EXPECT_EQ(folder.read("demo.hhp"), hhpText(project(), folder / "demo.log"));
    EXPECT_EQ(folder.read("demo.h"), lines({
                                         "#define IDH_H 10001",
                                         "#define IDH_T1 10002",
                                         "#define IDH_T2 10003",
                                         "#define IDH_P 10007",
                                     }));
    // e.htm and x.htm are written as pages even though [FILES] lists only h.htm, t1.htm and
    // t2.htm.
    for (const char* page : {"h.htm", "t1.htm", "t2.htm", "e.htm", "x.htm"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / page)) << page;
    }

    // The names returned for the compiler are the ones the .hhp lists.
    const std::string hhp = folder.read("demo.hhp");
    EXPECT_EQ(names.projectFile, "demo.hhp");
    // The returned files, joined with CRLF, must appear as one block running from [FILES] up to
    // [ALIAS]. No listed file can then be missing or extra.
    std::string listed = "\r\n[FILES]\r\n";
    for (const std::string& file : names.files) {
        listed += file + "\r\n";
    }
    for (const std::string& option :
         {"Compiled file=" + names.compiledFile, "Contents file=" + names.contentsFile,
          "Index file=" + names.indexFile, "Default topic=" + names.defaultTopic.value(),
          listed + "\r\n[ALIAS]"}) {
        EXPECT_NE(hhp.find(option), std::string::npos) << option;
    }
    // Setting defaultpage to t2.db gives the default topic t2.htm.
    EXPECT_EQ(names.defaultTopic, "t2.htm");
    EXPECT_GE(names.files.size(), 5u);
    // The listed pages come first, then the theme's files.
    ASSERT_LE(names.pageCount, names.files.size());
    EXPECT_EQ(std::vector<std::string>(
                  names.files.begin(),
                  names.files.begin() + static_cast<std::ptrdiff_t>(names.pageCount)),
              (std::vector<std::string>{"h.htm", "t1.htm", "t2.htm"}));
}

TEST_F(HtmlHelpProject, AFolderThatDoesNotExistFailsWithItsFileNamed) {
    node(nullptr, core::kTopic, "A", "a.db", "IDH_A", "1");
    try {
        // The folder does not exist. The error names demo.hhc, the first of the four files, by its
        // full path.
        writeHtmlHelpProject(folder / "missing", project());
        FAIL() << "no error";
    } catch (const text::FileError& error) {
        EXPECT_EQ(error.file(), folder / "missing/demo.hhc");
    }
}

// The compiler packs every file the list names: a theme file or folder
// that leads out of the project would be published inside the help.
TEST_F(HtmlHelpProject, ThemeFilesLeadingOutOfTheProjectAreRefused) {
    node(nullptr, core::kTopic, "A", "a.db", "IDH_A", "1");
    const testing::TempFolder outside;
    outside.write("shadow", "secret");
    std::filesystem::create_directory_symlink(outside.path(), folder / "Linked");
    // Two routes out of the project: a symlinked file inside the Default theme, and a theme folder
    // that is itself a symlink. The refusal names the path inside the project, not the target it
    // leads to.
    std::filesystem::create_symlink(outside / "shadow", folder / "Default/shadow");
    const struct {
        const char* theme;
        const char* refused;
    } cases[] = {{"Default", "Default/shadow"}, {"Linked", "Linked"}};
    for (const auto& c : cases) {
        settings.Theme = text::SjisText(c.theme);
        try {
            // Building the .hhp text is enough to raise the refusal; no file needs to be written.
            static_cast<void>(hhpText(project(), folder / "demo.log"));
            ADD_FAILURE() << c.theme << ": the list was made";
        } catch (const text::OutsideFolderError& refusal) {
            EXPECT_EQ(refusal.file(), folder / c.refused);
        }
    }
}

}  // namespace
}  // namespace corvinel::outputs
