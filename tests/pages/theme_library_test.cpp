/*
 * Tests theme listing, previews, the new-project wizard's checks, project creation and theme
 * switching against a program folder built in a temporary directory. The ThemeLibrary fixture
 * writes the library each test reads. NewProject reuses it as is, and ThemeSwitch adds a project
 * "P" that uses "Plain". Previews go through a ScratchPage, and today supplies a fixed date string
 * so the expected pages are exact.
 */
#include "pages/theme_library.h"

#include <gtest/gtest.h>

#include "pages/new_project.h"
#include "pages/theme_switch.h"
#include "support/temp_folder.h"
#include "text/files.h"
#include "text/stored_path.h"

namespace corvinel::pages {
namespace {

namespace fs = std::filesystem;
using testing::sjis;

// Passed where a date source is expected; every page built with it gets "D" for the update time.
std::string today() {
    return "D";
}

// A program folder with a theme library: "Plain", "Fancy" (IE only) and a
// folder without a footer that is no theme.
class ThemeLibrary : public ::testing::Test {
  protected:
    // Plain has a header, a footer and a subfolder. Fancy has only a footer, with marker names in
    // other letter cases, plus the cross-platform marker file. .Hidden counts because it has a
    // footer, while NoFooter and the loose preview.htm do not.
    ThemeLibrary() {
        program.write("Theme/Plain/header.htm", "<h1><!--%TipTitle%--></h1>\r\n");
        program.write("Theme/Plain/footer.htm",
                      "<!--%Back2%--><!--%Navi%--><!--%HelpCopyRight%--><!--%ProjectName%-->\r\n");
        program.write("Theme/Plain/sub/pic.gif", "GIF");
        program.write("Theme/Fancy/footer.htm", "<!--%tiptitle%-->|<!--%HELPCOPYRIGHT%-->\r\n");
        program.write("Theme/Fancy/nocrossplatform.txt", "");
        program.write("Theme/.Hidden/footer.htm", "");
        program.write("Theme/NoFooter/header.htm", "");
        program.write("Theme/preview.htm", "");
    }

    fs::path library() const { return program / "Theme"; }

    testing::TempFolder program;
};

// Names come in byte order, so ".Hidden" sorts before the capitals and is not skipped; each
// theme's folder is the library plus its name.
TEST_F(ThemeLibrary, ListsEveryFolderWithAFooterInNameOrder) {
    std::vector<std::string> names;
    for (const InstalledTheme& theme : listInstalledThemes(library())) {
        names.push_back(theme.name);
        EXPECT_EQ(theme.folder, library() / theme.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{".Hidden", "Fancy", "Plain"}));
}

// Indexes 1 and 2 rely on the name order: Fancy holds nocrossplatform.txt and warns, Plain gives
// an empty string.
TEST_F(ThemeLibrary, OnlyAThemeWithTheMarkerFileWarns) {
    const auto themes = listInstalledThemes(library());
    EXPECT_EQ(crossPlatformWarning(themes[1]), "FancyテーマはIE以外では正常表示できません。");
    EXPECT_EQ(crossPlatformWarning(themes[2]), "");
}

TEST_F(ThemeLibrary, PreviewShowsTheSampleBodyAndValuesOneLevelAboveTheTheme) {
    const fs::path cache = program / "cache";
    // Counts the library's entries so the end of the test can show no preview file was written
    // beside the themes.
    const auto libraryEntries = [this] {
        return std::distance(fs::directory_iterator(library()), fs::directory_iterator());
    };
    const auto entriesBefore = libraryEntries();
    fs::path file;
    std::string contents;
    {
        ScratchPage scratch(cache);
        file = writeThemePreview(library() / "Plain", scratch, today);
        EXPECT_EQ(file.parent_path(), cache);
        contents = text::readFile(file);
        // A second preview replaces the first file.
        EXPECT_NE(writeThemePreview(library() / "Fancy", scratch, today), file);
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_TRUE(fs::is_empty(cache));  // nothing stays behind
    const std::string base = "<base href=\"" + folderUrl(library()) + "\">";
    const std::string link =
        "<a href=\"#\" onClick=\"window.alert('リンクがクリックされました');\">";
    EXPECT_EQ(
        contents,
        base +
            sjis("<h1>サンプルタイトル</h1>\r\n"
                 "<p>サンプルヘルプサンプルヘルプサンプルヘルプサンプルヘルプ"
                 "サンプルヘルプサンプルヘルプサンプルヘルプサンプルヘルプ</p>\r\n"
                 "<h1>サンプル</h1>\r\n<h2>サンプル</h2>\r\n<h3>サンプル</h3>\r\n"
                 "<h4>サンプル</h4>\r\n<h5>サンプル</h5>\r\n<h6>サンプル</h6>\r\n"
                 "<hr><br>\r\n<ul><li>サンプル</ul><BR>\r\n<ol><li>サンプル</ol><BR>\r\n"
                 "<dl><dt>サンプル</dt><dd>サンプルサンプルサンプルサンプル</dd></dl><br>\r\n"
                 "<table border=1><tr><th>サンプル</th><th>サンプル</th></tr>\r\n"
                 "<tr><td>サンプルサンプル</td><td>サンプルサンプルサンプル</td></tr></table>\r\n" +
                 link + "<img alt=\"リンク\" src=\"Plain/back.gif\"></a>" + link +
                 "ナビゲーション１</a> > ナビゲーション２"
                 "(c) CopyRight 2005- ABCDEFGサンプルプロジェクトタイトル\r\n"));
    EXPECT_EQ(libraryEntries(), entriesBefore);  // nothing written beside the themes
}

// Fancy writes "tiptitle" and "HELPCOPYRIGHT", yet both take the typed values, so the wizard
// preview matches those names without regard to case. Fancy has no header, so its page starts with
// the sample body.
TEST_F(ThemeLibrary, WizardPreviewPutsInTheTypedTitleAndCopyrightWhateverTheCase) {
    core::ProjectSettings open;
    open.Title = text::SjisText("OpenProject");
    const TemplateValues values(open, today);
    EXPECT_EQ(wizardPreviewPage(library() / "Fancy", sjis("題"), "(c) me", values),
              sjis("<p>サンプルヘルプサンプルヘルプ</p>\r\n"
                   "<p>サンプルヘルプサンプルヘルプサンプルヘルプサンプルヘルプ</p>\r\n"
                   "<p>サンプルヘルプサンプルヘルプサンプルヘルプサンプルヘルプ"
                   "サンプルヘルプサンプルヘルプ</p>\r\n"
                   "<p>サンプルヘルプサンプルヘルプサンプルヘルプサンプルヘルプ"
                   "サンプルヘルプサンプルヘルプサンプルヘルプサンプルヘルプ</p>\r\n"
                   "題|(c) me\r\n"));
    // The other markers take the open project's values; no node, no links.
    EXPECT_EQ(wizardPreviewPage(library() / "Plain", "T", "C", values),
              "<h1>T</h1>\r\n" + wizardSampleBody() + "COpenProject\r\n");
}

// The new-project wizard, in the same program folder.
using NewProject = ThemeLibrary;

// The wizard's entries in their order on its pages.
NewProjectEntries typed(std::string_view title, std::string projectName, std::string_view copyright,
                        std::string_view web, std::string_view theme) {
    // Text entries become SjisText; the project name stays a plain string.
    return {text::SjisText(title), std::move(projectName), text::SjisText(copyright),
            text::SjisText(web), text::SjisText(theme)};
}

// Each case changes one entry. An empty title or project name is missing, and a name whose folder
// exists is taken even with no project file inside. ".." and a slash would leave the Project
// folder, while a Shift_JIS name with a backslash trail byte passes.
TEST_F(NewProject, WizardChecksRefuseMissingEntriesExistingProjectsAndEscapingNames) {
    program.write("Project/Taken/readme.txt", "");  // a folder without a project file
    const struct {
        std::string title;
        std::string projectName;
        std::optional<std::string> message;
    } cases[] = {
        {"", "P", "必須項目を選択してください"},
        {"T", "", "必須項目を選択してください"},
        {"T", "Taken", "このプロジェクトは既に存在しています。"},
        {"T", "..", "プロジェクトファイル名にフォルダの区切りや「..」は使えません。"},
        {"T", "a/b", "プロジェクトファイル名にフォルダの区切りや「..」は使えません。"},
        {"T", sjis("ソフト"), std::nullopt},  // a trail byte "\" is no separator
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkProjectPage(core::ProgramFolder(program.path()),
                                   typed(c.title, c.projectName, "", "", "")),
                  c.message)
            << c.projectName;
    }
    // The theme page only checks that some theme was chosen.
    EXPECT_EQ(checkThemePage(typed("T", "P", "", "", "")), "テーマを選択してください");
    EXPECT_EQ(checkThemePage(typed("T", "P", "", "", "Plain")), std::nullopt);
}

// The project file goes to Project/<name>/<name>.cprj, the same path newProjectFile gives, with
// the Shift_JIS name appearing in the path in the source's UTF-8 form. It holds the four entries
// as a [Project] section in CRLF lines. The chosen theme is copied with its subfolders, and an
// empty Capture folder is made.
TEST_F(NewProject, CreatingAProjectCopiesTheThemeAndWritesFourKeys) {
    const NewProjectEntries entries =
        typed(sjis("題"), sjis("ソフト"), "(c)", "http://w/", "Plain");
    const fs::path file = createProject(core::ProgramFolder(program.path()), entries);
    const fs::path folder = program / "Project" / "ソフト";
    EXPECT_EQ(file, folder / "ソフト.cprj");
    EXPECT_EQ(file, newProjectFile(core::ProgramFolder(program.path()), entries.projectName));
    EXPECT_EQ(text::readFile(file),
              sjis("[Project]\r\nTitle=題\r\nCopyright=(c)\r\nWeb=http://w/\r\nTheme=Plain\r\n"));
    EXPECT_EQ(text::readFile(folder / "Plain/sub/pic.gif"), "GIF");
    EXPECT_TRUE(fs::is_directory(folder / "Capture"));
    EXPECT_TRUE(fs::is_empty(folder / "Capture"));
}

// With a second folder given, projects are created there while themes are still read from the
// program folder. No Project folder appears in the program, and the existence check looks in the
// user folder.
TEST_F(NewProject, AnInstalledProgramMakesProjectsInTheUsersSettingsFolder) {
    const testing::TempFolder user;
    const core::ProgramFolder installed(program.path(), user / "corvinel");
    const fs::path file = createProject(installed, typed("T", "P", "", "", "Plain"));
    EXPECT_EQ(file, user / "corvinel/Project/P/P.cprj");
    EXPECT_EQ(text::readFile(user / "corvinel/Project/P/Plain/sub/pic.gif"), "GIF");
    EXPECT_FALSE(fs::exists(program / "Project"));
    EXPECT_EQ(checkProjectPage(installed, typed("T", "P", "", "", "")),
              "このプロジェクトは既に存在しています。");
}

// Adds project P, whose settings name Plain and whose copy of Plain holds an old footer and a
// stale file the library lacks.
class ThemeSwitch : public ThemeLibrary {
  protected:
    ThemeSwitch() {
        program.write("Project/P/P.cprj", "[Project]\r\nTitle=T\r\nTheme=Plain\r\n");
        program.write("Project/P/Plain/footer.htm", "old");
        program.write("Project/P/Plain/stale.css", "");
    }
    fs::path projectFolder() const { return program / "Project/P"; }
};

// Removes the old copy, copies the new theme, updates the open project's settings and saves the
// Theme key into its file.
TEST_F(ThemeSwitch, SwitchingReplacesTheProjectsCopyAndStoresTheTheme) {
    core::Project project;
    project.open(projectFolder() / "P.cprj");
    EXPECT_EQ(switchProjectTheme(project, library(), "Fancy"), ThemeSwitchResult::Switched);
    EXPECT_FALSE(fs::exists(projectFolder() / "Plain"));
    EXPECT_TRUE(fs::exists(projectFolder() / "Fancy/nocrossplatform.txt"));
    EXPECT_EQ(project.settings().Theme, "Fancy");
    EXPECT_NE(program.read("Project/P/P.cprj").find("Theme=Fancy\r\n"), std::string::npos);
}

// Even the theme in use is deleted and copied again, so files the library lacks vanish and the
// footer matches the library's.
TEST_F(ThemeSwitch, SwitchingToTheThemeInUseIsAFreshCopy) {
    EXPECT_EQ(switchTheme(projectFolder(), "Plain", library(), "Plain"),
              ThemeSwitchResult::Switched);
    EXPECT_FALSE(fs::exists(projectFolder() / "Plain/stale.css"));
    EXPECT_EQ(program.read("Project/P/Plain/footer.htm"), program.read("Theme/Plain/footer.htm"));
}

// The current copy is deleted before the copy is tried, so a missing theme leaves the project with
// neither copy while its settings keep "Plain".
TEST_F(ThemeSwitch, AFailedCopyAbortsWithTheOldCopyGoneAndTheThemeKept) {
    core::Project project;
    project.open(projectFolder() / "P.cprj");
    EXPECT_EQ(switchProjectTheme(project, library(), "Vanished"), ThemeSwitchResult::CopyFailed);
    EXPECT_FALSE(fs::exists(projectFolder() / "Plain"));
    EXPECT_EQ(project.settings().Theme, "Plain");
}

// A current name leading out of the project is never deleted, and the switch still succeeds; a new
// name that escapes throws UnsafeNameError instead.
TEST_F(ThemeSwitch, AThemeNameLeadingOutOfTheProjectIsNeverDeleted) {
    program.write("Project/Other/keep.txt", "keep");
    for (const char* current : {"../Other", "..", "/", "..\\Other"}) {
        EXPECT_EQ(switchTheme(projectFolder(), current, library(), "Plain"),
                  ThemeSwitchResult::Switched);
        EXPECT_EQ(program.read("Project/Other/keep.txt"), "keep") << current;
    }
    EXPECT_THROW(switchTheme(projectFolder(), "Plain", library(), "../Plain"),
                 text::UnsafeNameError);
}

// Both names go into the question, the current one first.
TEST(ThemeSwitchQuestion, NamesBothThemes) {
    EXPECT_EQ(
        themeSwitchQuestion("A", sjis("青")),
        "Aを青スキンに以降、またはアップデートします。\n現在利用しているスキンは削除されます。\n"
        "また、自動でプロジェクトが保存されます。実行してよろしいですか？");
}

}  // namespace
}  // namespace corvinel::pages
