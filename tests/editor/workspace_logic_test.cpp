/*
 * Tests, with GoogleTest, the workspace helpers that run without a web engine. They cover encoding
 * engine text to Shift_JIS, stripping blanks at line ends, and building the edit skeleton page and
 * reading its body back. They also cover assembling previews from header and footer templates,
 * placing temporary pages, and tracking whether a loaded body stayed unchanged. Shift_JIS inputs
 * come from testing::sjis, so the expected bytes are the encoded form of readable text. Each test
 * creates its own TempFolder for templates and pages.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>

#include "editor/pane_text.h"
#include "editor/untouched_body.h"
#include "editor/workspace_pages.h"
#include "pages/scratch_page.h"
#include "support/temp_folder.h"
#include "text/file_error.h"
#include "text/files.h"

namespace corvinel::editor {
namespace {

using testing::sjis;
using testing::sjisText;
using testing::TempFolder;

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
    // The last case shows two outcomes: U+20AC, which has no Shift_JIS form here, becomes the
    // decimal reference &#8364; (0x20AC = 8364), while U+2014 is given bytes.
    for (const auto& c : cases) {
        EXPECT_EQ(paneTextToSjis(c.utf8), c.sjis) << c.utf8;
    }
}

TEST(SourcePaneText, LosesTheBlanksAtTheEndsOfItsLines) {
    // Spaces and tabs before each CRLF and at the very end are removed. Leading indentation is
    // kept, and a line of blanks only becomes empty. The double-byte ideographic space is kept
    // while the single space after it goes, so trimming steps by characters, not bytes.
    EXPECT_EQ(withoutTrailingBlanks("<p>a</p>  \r\n\t\r\n  <li>b \t\r\n"),
              "<p>a</p>\r\n\r\n  <li>b\r\n");
    EXPECT_EQ(withoutTrailingBlanks("a b  "), "a b");
    // "ソ" ends in the byte of "\\"; its ideographic space is no blank here.
    EXPECT_EQ(withoutTrailingBlanks(sjis("ソ　 \r\n")), sjis("ソ　\r\n"));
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
    // An empty body adds no line. LF, CR and CRLF each become CRLF, and a CRLF is added when the
    // body lacks a final break.
    for (const auto& c : cases) {
        EXPECT_EQ(editSkeletonPage(c.body), head + c.lines + tail) << c.body;
    }
}

TEST(EditPaneBody, DropsWhatTheSkeletonLeftAroundTheBody) {
    // As the engine reads back a page: the break after "<body>" before the
    // body, the body's own and the tail's breaks after it.
    const struct {
        std::string bodyHtml;
        std::string body;
    } cases[] = {
        {"\n<p>a</p>\n\n\n", "<p>a</p>\r\n"},
        {"\r\n<p>a</p>\r\n\r\n", "<p>a</p>\r\n"},
        {"<p>a</p>", "<p>a</p>\r\n"},
        {"\n\n<p>a</p>\n<p>b</p>\n", "\r\n<p>a</p>\r\n<p>b</p>\r\n"},  // the author's own line
        {"\n\n\n", ""},
        {"", ""},
        {sjis("\n<p>ソ</p>  \n\n"), sjis("<p>ソ</p>  \r\n")},
    };
    // One leading break, the one the skeleton put there, is dropped, and the trailing breaks
    // shrink to one CRLF. A second leading break is the author's and stays. Input that is all
    // breaks gives "". Spaces before the final break are kept.
    for (const auto& c : cases) {
        EXPECT_EQ(editPaneBody(c.bodyHtml), c.body) << c.bodyHtml;
    }
    // Loaded again and read back, a body stays as it was.
    for (const std::string body : {"<p>a</p>\r\n", "\r\n<p>a</p>\r\n"}) {
        // Wrapping a body in one "\n" before and "\n\n" after, as the engine reads it back, must
        // give the same body again.
        EXPECT_EQ(editPaneBody("\n" + body + "\n\n"), body);
    }
}

class PreviewPageTest : public ::testing::Test {
  protected:
    // The item supplies the title that the header's marker expands to; preview() fixes the date
    // provider to "today" so the footer marker expands predictably.
    PreviewPageTest() {
        item.Name = sjisText("題名");
        item.FileName = text::SjisText("t.db");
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
    // The header uses LF and the footer uses bare CR, yet every line of the result ends in CRLF.
    EXPECT_EQ(preview("<p>x</p>\n<p>y</p>"), "<html>\r\n<title>" + sjis("題名") +
                                                 "</title>\r\n<p>x</p>\r\n<p>y</p>\r\n"
                                                 "today\r\n</html>\r\n");
}

TEST_F(PreviewPageTest, AMissingTemplateIsAnErrorNamingIt) {
    // Each pass writes only one of the two templates; the error must name the other file, inside
    // the folder that was passed in.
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

TEST(CreateTempPage, GoesIntoTheProjectFolderWhereItsAddressesResolve) {
    TempFolder project;
    // The project folder is writable, so the page lands there unchanged and the cache folder is
    // never created.
    const auto page = createTempPage(project.path(), project / "cache", "<html><head></head>");
    EXPECT_EQ(page.parent_path(), project.path());
    EXPECT_EQ(text::readFile(page), "<html><head></head>");
    EXPECT_FALSE(std::filesystem::exists(project / "cache"));
}

// A read-only file system holds even for root, who may write anywhere else.
class ReadOnlyFolder {
  public:
    // A read-only tmpfs is mounted over an empty directory inside m_holder. Without the privilege
    // to mount, the call fails and mounted() stays false.
    ReadOnlyFolder() : m_path(m_holder / "ro") {
        std::filesystem::create_directory(m_path);
        m_mounted = ::mount("none", m_path.c_str(), "tmpfs", MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder() {
        // Unmounting only what was mounted leaves a plain directory that m_holder can remove.
        if (m_mounted) {
            ::umount(m_path.c_str());
        }
    }
    bool mounted() const noexcept { return m_mounted; }
    const std::filesystem::path& path() const noexcept { return m_path; }

  private:
    // Must be declared before m_path, whose initializer reads it; members are initialized in
    // declaration order.
    TempFolder m_holder;
    std::filesystem::path m_path;
    bool m_mounted = false;
};

TEST(CreateTempPage, AFolderTheUserCannotWriteSendsItToTheScratchFolderBasedThere) {
    ReadOnlyFolder project;
    if (!project.mounted()) {
        GTEST_SKIP() << "no read-only file system can be mounted here";
    }
    TempFolder cache;
    // The page goes to the cache folder instead. A <base href> pointing at the project folder is
    // added to the head so that relative addresses still resolve against the project.
    const auto page = createTempPage(project.path(), cache.path(), "<html><head></head>");
    EXPECT_EQ(page.parent_path(), cache.path());
    EXPECT_EQ(text::readFile(page),
              "<html><head><base href=\"" + pages::folderUrl(project.path()) + "\"></head>");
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
    // The body is kept only while every read matches what was last loaded into that same pane. A
    // read from a pane that was never loaded, or any mismatch, drops it. Loading the same text
    // again afterwards does not bring it back.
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
    // Opening another body clears the earlier mismatch, and clear() drops the kept body entirely.
    untouched.open("two");
    untouched.paneLoaded(EditPane::Edit, "f");
    untouched.paneRead(EditPane::Edit, "f");
    EXPECT_EQ(untouched.body(), "two");
    untouched.clear();
    EXPECT_EQ(untouched.body(), std::nullopt);
}

}  // namespace
}  // namespace corvinel::editor
