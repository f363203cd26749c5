#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "editor/pane_text.h"
#include "editor/temp_files.h"
#include "editor/untouched_body.h"
#include "editor/workspace_pages.h"
#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::editor {
namespace {

using testing::sjis;
using testing::TempFolder;
namespace fs = std::filesystem;

TEST(EngineTextToSjis, GivesTheJisFormsTheBytesOfTheCodePagesForms) {
    const struct {
        std::string utf8;
        std::string sjis;
    } cases[] = {
        {"<p>ソ表①ｱｶﾞ</p>", sjis("<p>ソ表①ｱｶﾞ</p>")},
        // The JIS forms of 0x8160, 0x8161, 0x817C, 0x8191, 0x8192, 0x81CA.
        {"\u301C\u2016\u2212\u00A2\u00A3\u00AC",
         "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA"},
        // The code page's own forms stay as they are.
        {"\uFF5E\u2225\uFF0D", "\x81\x60\x81\x61\x81\x7C"},
        {"a\u20ACb\u2014", "a&#8364;b\x81\x5C"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paneTextToSjis(c.utf8), c.sjis) << c.utf8;
    }
}

TEST(EditSkeletonPage, PutsTheBodyLinesBetweenTheFixedLines) {
    const std::string head =
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
        "</head>\r\n<body>\r\n";
    const std::string tail = "</body>\r\n</html>\r\n";
    const struct {
        std::string body;
        std::string lines;
    } cases[] = {
        {"", ""},
        {"abc", "abc\r\n"},
        {"a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
        // "ソ" ends in the byte of "\": it stays as it is.
        {sjis("<p>ソ表〜①ｱｶﾞ</p>"), sjis("<p>ソ表〜①ｱｶﾞ</p>") + "\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editSkeletonPage(c.body), head + c.lines + tail) << c.body;
    }
}

class PreviewPageTest : public ::testing::Test {
  protected:
    PreviewPageTest() {
        item.Name = sjis("題名");
        item.FileName = "t.db";
        item.Kind = core::kTopic;
    }
    std::string preview(std::string_view body) {
        const pages::TemplateValues values(settings, [] { return std::string("today"); });
        return previewPage(theme.path(), body, values, {&item, nullptr, {}});
    }

    TempFolder theme;
    core::ProjectSettings settings;
    core::TTopicItem item;
};

TEST_F(PreviewPageTest, JoinsHeaderBodyAndFooterLinesWithMarkersExpanded) {
    theme.write("header.htm", "<html>\n<title><!--%TipTitle%--></title>");
    theme.write("footer.htm", "<!--%HelpUpdateTime%-->\r</html>\r\n");
    EXPECT_EQ(preview("<p>x</p>\n<p>y</p>"), "<html>\r\n<title>" + sjis("題名") +
                                                 "</title>\r\n<p>x</p>\r\n<p>y</p>\r\n"
                                                 "today\r\n</html>\r\n");
}

TEST_F(PreviewPageTest, AMissingTemplateIsAnErrorNamingIt) {
    for (const char* present : {"header.htm", "footer.htm"}) {
        TempFolder folder;
        folder.write(present, "x");
        const pages::TemplateValues values(settings, [] { return std::string(); });
        try {
            previewPage(folder.path(), "b", values, {&item, nullptr, {}});
            FAIL() << "no error without the other template of " << present;
        } catch (const text::FileError& error) {
            EXPECT_NE(error.file().filename(), present);
            EXPECT_EQ(error.file().parent_path(), folder.path());
        }
    }
}

TEST(CreateTempFile, WritesNewFilesNamedTmpAndFourHexDigits) {
    TempFolder folder;
    std::set<fs::path> made;
    for (int i = 0; i < 20; ++i) {
        const fs::path file = createTempFile(folder.path(), ".htm", "page " + std::to_string(i));
        EXPECT_EQ(file.parent_path(), folder.path());
        EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex("tmp[0-9A-F]{4}\\.htm")))
            << file;
        EXPECT_EQ(folder.read(file.filename()), "page " + std::to_string(i));
        made.insert(file);
    }
    EXPECT_EQ(made.size(), 20U);
}

TEST(CreateTempFile, AFolderThatCannotHoldItIsAnErrorNamingTheFile) {
    TempFolder folder;
    const fs::path missing = folder / "missing";
    try {
        createTempFile(missing, ".htm", "x");
        FAIL() << "no error for a missing folder";
    } catch (const text::FileError& error) {
        EXPECT_EQ(error.file().parent_path(), missing);
        EXPECT_FALSE(error.reason().empty());
    }
}

TEST(TempFiles, DeletesEveryFileAndKeepsWhatCannotGo) {
    TempFolder folder;
    const fs::path first = folder.write("tmp0001.htm", "a");
    // A folder with something in it cannot be removed: it stands for a file in use.
    const fs::path stuck = folder / "tmp0002.htm";
    folder.write("tmp0002.htm/inside", "b");
    const fs::path gone = folder / "tmp0003.htm";  // deleted by someone else already
    TempFiles files;
    files.add(first);
    files.add(stuck);
    files.add(gone);
    files.deleteAll();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(files.files(), std::vector<fs::path>{stuck});

    fs::remove(stuck / "inside");
    files.deleteAll();
    EXPECT_FALSE(fs::exists(stuck));
    EXPECT_TRUE(files.files().empty());
}

TEST(TempFiles, DeletesWhatIsLeftWhenItGoes) {
    TempFolder folder;
    const fs::path file = folder.write("tmp00AB.htm", "a");
    {
        TempFiles files;
        files.add(file);
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST(UntouchedBody, IsKeptUntilAPaneReadsOtherThanItWasLoadedWith) {
    using enum EditPane;
    struct Step {
        enum { Loaded, Read } kind;
        EditPane pane;
        std::string text;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool kept;
    } cases[] = {
        {"opened only", {}, true},
        {"edit pane untouched",
         {{Step::Loaded, Edit, "<P>a</P>"}, {Step::Read, Edit, "<P>a</P>"}},
         true},
        {"edit pane typed into",
         {{Step::Loaded, Edit, "<P>a</P>"}, {Step::Read, Edit, "<P>ab</P>"}},
         false},
        {"through the source pane and back untouched",
         {{Step::Loaded, Edit, "e"},
          {Step::Read, Edit, "e"},
          {Step::Loaded, Source, "e"},
          {Step::Read, Source, "e"},
          {Step::Loaded, Edit, "e2"},
          {Step::Read, Edit, "e2"}},
         true},
        {"changed in the source pane",
         {{Step::Loaded, Source, "s"}, {Step::Read, Source, "s!"}},
         false},
        {"a pane read without having been loaded", {{Step::Read, Source, "s"}}, false},
        {"a change is not undone by loading the same text again",
         {{Step::Loaded, Edit, "e"},
          {Step::Read, Edit, "x"},
          {Step::Loaded, Edit, "e"},
          {Step::Read, Edit, "e"}},
         false},
    };
    for (const auto& c : cases) {
        UntouchedBody untouched;
        untouched.open("body\r\n");
        for (const Step& step : c.steps) {
            if (step.kind == Step::Loaded) {
                untouched.paneLoaded(step.pane, step.text);
            } else {
                untouched.paneRead(step.pane, step.text);
            }
        }
        EXPECT_EQ(untouched.body(), c.kept ? std::optional<std::string>("body\r\n") : std::nullopt)
            << c.name;
    }
}

TEST(UntouchedBody, OpeningAnotherNodeStartsAfresh) {
    UntouchedBody untouched;
    untouched.open("one");
    untouched.paneLoaded(EditPane::Edit, "e");
    untouched.paneRead(EditPane::Edit, "changed");
    untouched.open("two");
    untouched.paneLoaded(EditPane::Edit, "f");
    untouched.paneRead(EditPane::Edit, "f");
    EXPECT_EQ(untouched.body(), "two");
    untouched.clear();
    EXPECT_EQ(untouched.body(), std::nullopt);
}

}  // namespace
}  // namespace corvinel::editor
