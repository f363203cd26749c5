/*
 * Checks exportPages, which composes an .htm page for each topic file from the theme's header and
 * footer. It either writes into the project folder, or copies the project's publishable files to
 * another target and composes the pages there. The tests cover what is copied or left out,
 * refusals of names and links that lead out of the project, and refusal to overwrite a topic file.
 * A copy error is reported only after the rest is copied, and isPublishedFile is checked on its
 * own at the end.
 */
#include "outputs/page_export.h"

#include "output_fixture.h"
#include "text/contained_path.h"
#include "text/file_error.h"
#include "text/stored_path.h"

namespace corvinel::outputs {
namespace {

namespace fs = std::filesystem;

// A header "本" with the topics "一" and "二". The page for t1.db ignores the stale Name it holds and
// uses the tree's name; t2.db mixes a lone CR and a lone LF and ends in a marker.
class PageExport : public OutputFixture {
  protected:
    PageExport() {
        core::TreeNode& h = node(nullptr, core::kHeader, "本", "h.db", "IDH_H", "1");
        node(&h, core::kTopic, "一", "t1.db", "IDH_T1", "2");
        node(&h, core::kTopic, "二", "t2.db", "IDH_T2", "3");
        folder.write("h.db", "[Info]\r\n[Date]\r\n");
        folder.write("t1.db",
                     testing::sjis("[Info]\r\nName=古い\r\n[Date]\r\n<p>一の本文</p>\r\n"));
        folder.write("t2.db", "[Date]\rline\n<!--%TipTitle%-->");
    }
};

TEST_F(PageExport, IntoTheProjectFolderWritesAComposedPageBesideEachTopicFile) {
    // Counted before exporting, so the final check shows that the export into the project folder
    // adds exactly the three pages.
    const auto before = std::distance(fs::directory_iterator(folder.path()), {});
    exportPages(folder.path(), project());
    EXPECT_EQ(folder.read("t1.htm"),
              lines({
                  "<html><body><a href=\"h.htm\">本</a> > 一",
                  "<p>一の本文</p>",
                  "<a href=\"t2.htm\"><img alt=\"次へ\" class=\"nextnaviimg\" "
                  "src=\"Default/next.gif\"></a></body></html>",
              }));
    // The body comes from the topic file, its markers expanded too.
    EXPECT_EQ(folder.read("t2.htm"),
              lines({
                  "<html><body><a href=\"h.htm\">本</a> > 二",
                  "line",
                  "二",
                  "<a href=\"t1.htm\"><img alt=\"前へ\" class=\"backnaviimg\" "
                  "src=\"Default/back.gif\"></a></body></html>",
              }));
    // A top-level header's navigation is its bare name, with no back link since it comes first;
    // the empty body of h.db adds no line.
    EXPECT_EQ(folder.read("h.htm"),
              lines({"<html><body>本",
                     "<a href=\"t1.htm\"><img alt=\"次へ\" class=\"nextnaviimg\" "
                     "src=\"Default/next.gif\"></a></body></html>"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), before + 3);
}

// Into a foreign target, hidden files and folders and the theme are copied. The project file,
// contents database, tag files, database files and topic files are not, whatever their case.
TEST_F(PageExport, AForeignTargetGetsEverythingButTheProjectsOwnData) {
    testing::TempFolder target;
    folder.write("demo.cprj", "");
    folder.write("Contents.tdb", "");
    folder.write("custom.TAG", "");
    folder.write("other.DB", "");
    folder.write(".hidden.js", "js");
    folder.write("images/.secret/a.png", "png");
    folder.write("t1.htm", "an earlier build's page");
    target.write("t2.htm", "a page already there");
    exportPages(target.path(), project());

    for (const char* copied : {".hidden.js", "images/.secret/a.png", "Default/header.htm",
                               "Default/img/x.gif", "Default/back.gif"}) {
        EXPECT_EQ(target.read(copied), folder.read(copied)) << copied;
    }
    for (const char* kept : {"demo.cprj", "Contents.tdb", "custom.TAG", "other.DB", "h.db"}) {
        EXPECT_FALSE(fs::exists(target / kept)) << kept;
    }
    // Pages are composed anew over copied and present files of their name.
    EXPECT_NE(target.read("t1.htm").find(testing::sjis("一の本文")), std::string::npos);
    EXPECT_NE(target.read("t2.htm").find("line"), std::string::npos);
    // A project-folder export would have written the page there; this one did not.
    EXPECT_EQ(folder.read("t1.htm"), "an earlier build's page");
}

// The copy error names the target path of b.css. a.js, c.js and the theme still arrive, so the
// failure is raised after the whole pass.
TEST_F(PageExport, AFileThatCannotBeCopiedIsReportedAfterTheRestIsCopied) {
    testing::TempFolder target;
    folder.write("a.js", "a");
    folder.write("b.css", "b");
    folder.write("c.js", "c");
    fs::create_directories(target / "b.css");  // a folder where the file goes
    try {
        exportPages(target.path(), project());
        ADD_FAILURE() << "the failed copy was not reported";
    } catch (const text::FileError& error) {
        EXPECT_EQ(error.file(), target / "b.css");
    }
    EXPECT_EQ(target.read("a.js"), "a");
    EXPECT_EQ(target.read("c.js"), "c");
    EXPECT_EQ(target.read("Default/back.gif"), folder.read("Default/back.gif"));
}

// The target out/export lies inside the project. Its sibling out/keep.txt is copied into
// out/export/out, while the target folder is not copied into itself, neither as out/export nor as
// export.
TEST_F(PageExport, ATargetInsideTheProjectFolderIsNotCopiedIntoItself) {
    folder.write("out/export/old.txt", "old");
    folder.write("out/keep.txt", "keep");
    const fs::path target = folder / "out/export";
    exportPages(target, project());
    EXPECT_TRUE(fs::exists(target / "t1.htm"));
    EXPECT_EQ(folder.read("out/export/out/keep.txt"), "keep");
    EXPECT_FALSE(fs::exists(target / "out/export"));
    EXPECT_FALSE(fs::exists(target / "export"));
}

// "後" uses t1.txt, whose page t1.htm is already claimed by "一", so the first node in tree order
// keeps that page. "無" has no topic file and gets its name plus a back link to t1.htm, the page of
// the node before it.
TEST_F(PageExport, TheFirstNodeOfAPageNameWinsAndAMissingTopicFileGivesTheFrameAlone) {
    node(nullptr, core::kTopic, "後", "t1.txt", "IDH_L", "4");
    node(nullptr, core::kTopic, "無", "none.db", "IDH_N", "5");
    exportPages(folder.path(), project());
    EXPECT_NE(folder.read("t1.htm").find(testing::sjis("一の本文")), std::string::npos);
    EXPECT_EQ(folder.read("none.htm"),
              lines({"<html><body>無",
                     "<a href=\"t1.htm\"><img alt=\"前へ\" class=\"backnaviimg\" "
                     "src=\"Default/back.gif\"></a></body></html>"}));
}

// hand.htm is both a topic file and the page its own node would produce, so exporting into the
// project folder throws and names it. The same holds for sub\\low.htm when exporting into sub; in
// both cases no page is written.
TEST_F(PageExport, APageThatWouldReplaceATopicFileIsRefusedBeforeAnythingIsWritten) {
    node(nullptr, core::kTopic, "手", "hand.htm", "IDH_M", "4");
    node(nullptr, core::kTopic, "下", "sub\\low.htm", "IDH_S", "5");
    node(nullptr, core::kTopic, "同", "low.db", "IDH_L", "6");
    folder.write("hand.htm", "<p>hand made</p>");
    folder.write("sub/low.htm", "<p>low</p>");
    const auto refusedFile = [&](const fs::path& target) -> fs::path {
        try {
            exportPages(target, project());
        } catch (const text::FileError& failure) {
            return failure.file();
        }
        return {};
    };
    const fs::path hand = refusedFile(folder.path());
    EXPECT_TRUE(!hand.empty() && fs::equivalent(hand, folder / "hand.htm")) << hand;
    // The page of "low.db", written into the subfolder, would be the other topic file.
    const fs::path low = refusedFile(folder / "sub");
    EXPECT_TRUE(!low.empty() && fs::equivalent(low, folder / "sub/low.htm")) << low;
    EXPECT_EQ(folder.read("hand.htm"), "<p>hand made</p>");
    EXPECT_EQ(folder.read("sub/low.htm"), "<p>low</p>");
    EXPECT_FALSE(fs::exists(folder / "t1.htm"));
    EXPECT_FALSE(fs::exists(folder / "sub/t1.htm"));

    // A target of its own receives the composed page in place of the copy.
    const testing::TempFolder target;
    // A separate target has no topic file to lose, so the page hand.htm is composed there from the
    // node named "手".
    exportPages(target.path(), project());
    EXPECT_NE(target.read("hand.htm").find(testing::sjis("手")), std::string::npos);
}

// A theme name that climbs out of the project with .. throws UnsafeNameError.
TEST_F(PageExport, AThemeNameLeadingOutOfTheProjectIsRefused) {
    settings.Theme = text::SjisText("../Default");
    EXPECT_THROW(exportPages(folder.path(), project()), text::UnsafeNameError);
}

// Links made in the project at test time to a folder beside it.
class PageExportWithLinks : public PageExport {
  protected:
    // The outside folder holds a file to leak, plus a header template and a topic file that links
    // in the project can reach.
    PageExportWithLinks() {
        outside.write("shadow", "secret");
        outside.write("header.htm", "<p>outside header</p>");
        outside.write("topic.db", "[Date]\r\n<p>outside body</p>");
    }
    testing::TempFolder outside;
};

// A folder link and a file link that lead out are neither copied nor followed. The error names the
// link inside the project and gives the outside path in its reason. The relative link to
// Default/back.gif stays inside and is copied as that file's contents.
TEST_F(PageExportWithLinks, AForeignTargetGetsNothingALinkBringsFromOutsideTheProject) {
    fs::create_directory_symlink(outside.path(), folder / "Linked");
    fs::create_symlink(outside / "shadow", folder / "leak.js");
    fs::create_symlink("Default/back.gif", folder / "inside.gif");
    testing::TempFolder target;
    try {
        exportPages(target.path(), project());
        ADD_FAILURE() << "the links leading out were not reported";
    } catch (const text::FileError& refusal) {
        EXPECT_EQ(refusal.file(), folder / "Linked");
        EXPECT_NE(refusal.reason().find(outside.path().string()), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(target / "Linked/shadow"));
    EXPECT_FALSE(fs::exists(target / "leak.js"));
    EXPECT_EQ(target.read("inside.gif"), folder.read("Default/back.gif"));
    EXPECT_EQ(target.read("Default/header.htm"), folder.read("Default/header.htm"));
}

// The header template, the theme folder and the topic file are each made to lead out in turn. Each
// read is refused with OutsideFolderError, which names the path as it is spelled in the project.
TEST_F(PageExportWithLinks, ATemplateOrTopicFileLeadingOutOfTheProjectIsNotRead) {
    fs::remove(folder / "Default/header.htm");
    fs::create_symlink(outside / "header.htm", folder / "Default/header.htm");
    fs::remove(folder / "t1.db");
    fs::create_symlink(outside / "topic.db", folder / "t1.db");
    fs::create_directory_symlink(outside.path(), folder / "Linked");
    const struct {
        const char* theme;
        const char* refused;
    } cases[] = {
        {"Default", "Default/header.htm"},
        {"Linked", "Linked/header.htm"},  // the theme folder itself leads out
    };
    for (const auto& c : cases) {
        settings.Theme = text::SjisText(c.theme);
        try {
            exportPages(folder.path(), project());
            ADD_FAILURE() << c.refused << " was read";
        } catch (const text::OutsideFolderError& refusal) {
            EXPECT_EQ(refusal.file(), folder / c.refused);
        }
    }
    settings.Theme = text::SjisText("Default");
    // With the header template gone, the export gets as far as the topic files and refuses the
    // linked t1.db.
    fs::remove(folder / "Default/header.htm");
    try {
        exportPages(folder.path(), project());
        ADD_FAILURE() << "the topic file was read";
    } catch (const text::OutsideFolderError& refusal) {
        EXPECT_EQ(refusal.file(), folder / "t1.db");
    }
    EXPECT_EQ(outside.read("topic.db"), "[Date]\r\n<p>outside body</p>");
}

TEST(PublishedFiles, LeaveOutTheProjectsOwnDataWhateverTheCase) {
    // Names ending in .tdb, .db, .cprj or .tag in any case, a bare .tag and a .cprj lock file are
    // left out. A .db backup, a bare "db", a .tag.txt and a lone .lock are published.
    for (const char* name : {"a.tdb", "a.DB", "a.Cprj", "a.tag", ".tag", "a.cprj.lock"}) {
        EXPECT_FALSE(isPublishedFile(name)) << name;
    }
    for (const char* name : {"a.htm", "a.db.bak", "db", "a.tag.txt", "a.lock"}) {
        EXPECT_TRUE(isPublishedFile(name)) << name;
    }
}

}  // namespace
}  // namespace corvinel::outputs
