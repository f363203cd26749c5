/*
 * Checks readPageContent, which turns a saved help page into a Shift_JIS body with CRLF line ends,
 * a title, notes about what could not be kept and, when the page fits one of the given ThemeFrame
 * header and footer pairs, the values that filled the frame's <!--%Name%--> markers. The encoding
 * comes from a meta declaration or a byte order mark, or is judged from the bytes when nothing is
 * declared. The last test builds its pages through pages::TemplateValues::expand. Each frame value
 * read back must therefore equal what expand put in.
 */
#include "importer/page_content.h"

#include <gtest/gtest.h>

#include "pages/template_values.h"
#include "support/temp_folder.h"

namespace corvinel::importer {
namespace {

using corvinel::testing::sjis;

// Every case holds the same two characters under a different encoding or declaration. Each must
// come out as the same Shift_JIS body, and no case yields a note.
TEST(PageContent, ReadsEachEncodingIntoShiftJisBodies) {
    const std::string utf8Body = "<p>ソ表</p>";
    const struct {
        const char* what;
        std::string page;
        std::size_t notes;
    } cases[] = {
        {"meta http-equiv Shift_JIS",
         sjis("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
              "<body><p>ソ表</p></body>"),
         0},
        {"meta charset UTF-8", "<meta charset=\"UTF-8\"><body>" + utf8Body + "</body>", 0},
        {"byte order mark", "\xEF\xBB\xBF<body>" + utf8Body + "</body>", 0},
        {"undeclared UTF-8", "<BODY bgcolor=white>" + utf8Body + "</BODY>", 0},
        {"undeclared Shift_JIS", sjis("<body><p>ソ表</p></body>"), 0},
        {"EUC-JP",
         "<meta http-equiv=Content-Type content=\"text/html;charset=EUC-JP\"><body><p>"
         "\xA5\xBD\xC9\xBD</p></body>",
         0},
    };
    for (const auto& c : cases) {
        // With no frames given, no frame can match, so the body is taken from the <body> element.
        const PageContent content = readPageContent(c.page, {});
        // The page has no line break after </p>, yet the body read back ends with CRLF.
        EXPECT_EQ(content.body, sjis("<p>ソ表</p>\r\n")) << c.what;
        EXPECT_EQ(content.notes.size(), c.notes) << c.what;
    }
}

// The unrecognised charset leaves the byte \xE9 as it was rather than converting it, and the
// single note names the charset.
TEST(PageContent, KeepsBytesOfAnUnknownEncodingAndSaysSo) {
    const PageContent content =
        readPageContent("<meta charset=\"x-unknown\"><body>caf\xE9</body>", {});
    EXPECT_EQ(content.body, "caf\xE9\r\n");
    ASSERT_EQ(content.notes.size(), 1u);
    EXPECT_NE(content.notes[0].find("x-unknown"), std::string::npos);
}

TEST(PageContent, NotesWhatABodyCannotHold) {
    // A frameset has no body to keep: the body is empty, the title is still read, and one note is
    // made.
    const PageContent frames = readPageContent(
        "<html><head><title>F</title></head><frameset><frame src=a.htm></frameset></html>", {});
    EXPECT_EQ(frames.body, "");
    EXPECT_EQ(frames.title, "F");
    EXPECT_EQ(frames.notes.size(), 1u);
    // An external script in the head gives one note while the body text is kept.
    const PageContent script =
        readPageContent("<head><script src=x.js></script></head><body>a</body>", {});
    EXPECT_EQ(script.body, "a\r\n");
    EXPECT_EQ(script.notes.size(), 1u);
}

// The page was written from this frame with LF line ends. The reader still finds the CRLF header
// and footer, strips them and turns the body's line ends into CRLF.
TEST(PageContent, TakesTheBodyOutOfTheFrameItWasComposedWith) {
    const ThemeFrame frame{
        "<html><head><title><!--%TipTitle%--></title></head>\r\n<body>\r\n"
        "<div class=nav><!--%Back2%--><!--%Next2%--></div>\r\n<div class=content>\r\n",
        "</div>\r\n<div class=footer><!--%HelpCopyRight%--></div>\r\n</body></html>\r\n"};
    // The body quotes the footer's first line; page ends with LF only.
    const std::string body = "<p>one</p>\r\n</div>\r\n<p>two</p>\r\n";
    // The body's own </div> line matches the footer's first line, and the expected body keeps it.
    // The footer is therefore taken at the later </div>, not the first.
    std::string page =
        "<html><head><title>T</title></head>\n<body>\n<div class=nav><a href=b.htm>B</a>"
        "<a href=n.htm>N</a></div>\n<div class=content>\n<p>one</p>\n</div>\n<p>two</p>\n"
        "</div>\n<div class=footer>(C) me</div>\n</body></html>\n";
    const PageContent content = readPageContent(page, {frame});
    EXPECT_EQ(content.body, body);
    EXPECT_EQ(content.frameValues.at("TipTitle"), "T");
    // Back2 and Next2 sit side by side with nothing between them, so their texts cannot be split.
    // The joined text is stored under the names joined with '+'.
    EXPECT_EQ(content.frameValues.at("Back2+Next2"), "<a href=b.htm>B</a><a href=n.htm>N</a>");
    EXPECT_EQ(content.frameValues.at("HelpCopyRight"), "(C) me");

    // Another frame: the <body> element is taken whole.
    const PageContent other = readPageContent("<body><p>x</p></body>", {frame});
    EXPECT_EQ(other.body, "<p>x</p>\r\n");
    EXPECT_TRUE(other.frameValues.empty());
}

// A page composed with a frame holding odd markers is read back whole: the
// import takes for a marker exactly what the export replaced.
TEST(PageContent, ReadsAFrameByTheMarkersTheExportExpanded) {
    core::ProjectSettings settings;
    settings.Copyright = text::SjisText("(C) me");
    const pages::TemplateValues values(settings, [] { return std::string("today"); });
    core::TTopicItem item;
    item.Name = text::SjisText("T");
    const pages::PageSubject subject{&item, nullptr, {}};
    const std::string footer = "</div>\r\n<p><!--%HelpCopyRight%--></p></body>\r\n";
    using Values = std::map<std::string, std::string>;
    // An empty marker <!--%--> beside TipTitle merges into the key "+TipTitle", and standing alone
    // it gives key "" with value "". Unclosed openers and a stray %--> stay plain text.
    // "<!--%a<!--%TipTitle%-->" is read as one marker named "a<!--%TipTitle", and it reads back
    // empty, as does lower-case "tiptitle".
    const struct {
        const char* header;
        Values frameValues;
    } cases[] = {
        {"<title><!--%TipTitle%--></title>\r\n<body><div>\r\n", {{"TipTitle", "T"}}},
        {"<title><!--%--><!--%TipTitle%--></title>\r\n<body><div>\r\n", {{"+TipTitle", "T"}}},
        {"<!--%--><title><!--%TipTitle%--></title>\r\n<body><div>\r\n",
         {{"", ""}, {"TipTitle", "T"}}},
        {"<title><!--%TipTitle%--></title>\r\n<body><!--%unclosed<div>\r\n", {{"TipTitle", "T"}}},
        {"<title><!--%TipTitle%--></title>%-->\r\n<body><div>\r\n", {{"TipTitle", "T"}}},
        {"<title><!--%a<!--%TipTitle%--></title>\r\n<body><div>\r\n", {{"a<!--%TipTitle", ""}}},
        {"<title><!--%tiptitle%--></title>\r\n<body><div>\r\n", {{"tiptitle", ""}}},
    };
    const std::string body = "<p>b</p>\r\n";
    for (const auto& c : cases) {
        const ThemeFrame frame{c.header, footer};
        // The header and footer are expanded around an unchanged body, so the body must come back
        // byte for byte.
        const std::string page =
            values.expand(c.header, subject) + body + values.expand(footer, subject);
        const PageContent content = readPageContent(page, {frame});
        Values expected = c.frameValues;
        // Every case shares the footer, which holds HelpCopyRight, so its value is added to each
        // expected map.
        expected.emplace("HelpCopyRight", "(C) me");
        EXPECT_EQ(content.body, body) << c.header;
        EXPECT_EQ(content.frameValues, expected) << c.header;
    }
}

}  // namespace
}  // namespace corvinel::importer
