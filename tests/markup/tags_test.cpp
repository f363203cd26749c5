/*
 * Checks TagScanner, which walks HTML and yields each tag's name and whether it closes. It skips
 * comments, declarations, processing instructions and the contents of script and style, and can
 * pass the text between tags to a sink. attribute finds one attribute of a scanned tag, ignoring
 * case, and returns its value and offset.
 */
#include "markup/tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace corvinel::markup {
namespace {

using testing::sjis;

// Collects tag names in scan order and puts '/' before closing tags.
std::vector<std::string> tagNames(std::string_view html) {
    std::vector<std::string> names;
    TagScanner scanner(html);
    while (const auto tag = scanner.next()) {
        names.push_back((tag->closing ? "/" : "") + std::string(tag->name));
    }
    return names;
}

// A '>' inside a quoted value does not end the tag, and a '<' followed by a space is text. Tags
// written inside a script are not reported, and "<br/>" is reported as the opening "br".
TEST(TagScanner, PassesOverCommentsDeclarationsScriptsAndStrayBrackets) {
    const std::string html =
        "<!DOCTYPE html><!-- <a href=x> --><P class=\"a>b\">1 < 2"
        "<script>if (a<b) document.write('<img src=y>');</script>"
        "<STYLE>p > a {}</STYLE></p><!--%Marker%--><br/>";
    EXPECT_EQ(tagNames(html),
              (std::vector<std::string>{"P", "script", "/script", "STYLE", "/STYLE", "/p", "br"}));
}

// An unterminated tag or comment ends the scan; it is not reported.
TEST(TagScanner, EndsAtAnUnclosedTagOrComment) {
    EXPECT_EQ(tagNames("<b>x<a href=\"y"), std::vector<std::string>{"b"});
    EXPECT_EQ(tagNames("<i><!-- open"), std::vector<std::string>{"i"});
}

TEST(TagScanner, HandsOnTheTextBetweenTagsWithoutCommentsOrScripts) {
    const std::string html =
        "<!DOCTYPE html>A<!-- <b>B</b> -->C<p>1 < 2<script>var s = '<i>x</i>';</script>"
        "D<?x y?>E</p>F";
    std::vector<std::string> pieces;
    TagScanner scanner(html);
    const TagScanner::TextSink collect = [&](std::string_view text) { pieces.emplace_back(text); };
    // The loop body is empty because the sink collects the text as next runs.
    while (scanner.next(collect)) {
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"A", "C", "1 < 2", "D", "E", "F"}));
}

// Values may be single-quoted, unquoted, spaced around '=' or missing, and a missing value gives
// "". "src" finds "SRC", and each offset points at the value in the original text.
TEST(Attribute, ReadsEveryQuotingStyleAndKeepsShiftJisValuesWhole) {
    // "ソ" and "表" end in 0x5C: a value holding them is not cut there.
    const std::string html = "<img SRC='a b.gif' alt=" + sjis("ソ表") +
                             " width = 3 hidden title=\"" + sjis("表") + "\">";
    TagScanner scanner(html);
    const auto tag = scanner.next();
    ASSERT_TRUE(tag);
    const struct {
        const char* name;
        std::string value;
    } cases[] = {{"src", "a b.gif"},
                 {"alt", sjis("ソ表")},
                 {"width", "3"},
                 {"hidden", ""},
                 {"title", sjis("表")}};
    for (const auto& c : cases) {
        const auto value = attribute(*tag, c.name);
        ASSERT_TRUE(value) << c.name;
        EXPECT_EQ(value->value, c.value) << c.name;
        EXPECT_EQ(html.substr(value->offset, value->value.size()), c.value) << c.name;
    }
    EXPECT_FALSE(attribute(*tag, "href"));
}

}  // namespace
}  // namespace corvinel::markup
