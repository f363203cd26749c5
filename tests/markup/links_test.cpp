/*
 * Checks the link helpers. findLinks reports each href, src and background value with its byte
 * offset, and findAnchors the name and id targets. replaceLinks rewrites values through a callback
 * and keeps every other byte, splitLink divides a value into scheme, path and fragment, and
 * decodePercent resolves %XX escapes.
 */
#include "markup/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvinel::markup {
namespace {

// The name and id values appear only among the anchors, not the links. Each link's offset points
// at its unquoted value in the original text.
TEST(Links, FindsHrefSrcAndBackgroundValuesWhereTheyStand) {
    const std::string html =
        "<a href=\"a.htm#x\">a</a><img src=pic/b.gif><td background='bg.gif'>"
        "<a name=\"top\"></a><div id=part>";
    std::vector<std::string> values;
    for (const Link& link : findLinks(html)) {
        values.emplace_back(link.value);
        EXPECT_EQ(html.substr(link.offset, link.value.size()), link.value);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"a.htm#x", "pic/b.gif", "bg.gif"}));
    const auto anchors = findAnchors(html);
    EXPECT_EQ(std::vector<std::string>(anchors.begin(), anchors.end()),
              (std::vector<std::string>{"top", "part"}));
}

TEST(Links, ReplacesOnlyTheValuesGivenAndKeepsEveryOtherByte) {
    const std::string html =
        "<A HREF='old.html#k'>x</A>\r\n<img src=\"old.html\"><a href=keep.htm>";
    // A callback result of nullopt leaves the value untouched. The replacement keeps the
    // attribute's case and quote style, and the fragment "#k" is replaced along with the rest of
    // the value.
    const std::string replaced = replaceLinks(html, [](std::string_view value) {
        return value.starts_with("old") ? std::optional<std::string>("new.htm") : std::nullopt;
    });
    EXPECT_EQ(replaced, "<A HREF='new.htm'>x</A>\r\n<img src=\"new.htm\"><a href=keep.htm>");
}

// Each attribute is rewritten once, whatever order href, src and background take in the tag.
// Valueless attributes come out unchanged.
TEST(Links, RewritesEachAttributeOnceWhateverTheOrderInItsTag) {
    const auto prefixed = [](std::string_view value) -> std::optional<std::string> {
        return value.empty() ? std::nullopt : std::optional("sub/" + std::string(value));
    };
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<img src=\"pic.gif\" href=\"other.htm\"><p>rest</p>",
         "<img src=\"sub/pic.gif\" href=\"sub/other.htm\"><p>rest</p>"},
        {"<td background=bg.gif src=a.gif href='b.htm'>x",
         "<td background=sub/bg.gif src=sub/a.gif href='sub/b.htm'>x"},
        {"<a src href>tail", "<a src href>tail"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replaceLinks(c.html, prefixed), c.expected) << c.html;
        // A callback that returns each value as it stands must reproduce the input exactly.
        EXPECT_EQ(replaceLinks(c.html, [](std::string_view v) { return std::string(v); }), c.html)
            << c.html;
    }
}

// The single-letter "C:" is not taken as a scheme, so it stays in the path. The query "?q=1" is
// dropped from the path. A missing '#' gives no fragment rather than an empty one.
TEST(Links, SplitsSchemePathAndFragment) {
    const struct {
        const char* value;
        const char* scheme;
        const char* path;
        const char* fragment;  // null: none
    } cases[] = {
        {"page.htm", "", "page.htm", nullptr},
        {"sub/page.htm?q=1#top", "", "sub/page.htm", "top"},
        {"#only", "", "", "only"},
        {"http://example.com/a#b", "http", "//example.com/a", "b"},
        {"mailto:a@b", "mailto", "a@b", nullptr},
        {"C:\\help\\a.htm", "", "C:\\help\\a.htm", nullptr},
        {"ms-its:x.chm::/a.htm", "ms-its", "x.chm::/a.htm", nullptr},
    };
    for (const auto& c : cases) {
        const LinkParts parts = splitLink(c.value);
        EXPECT_EQ(parts.scheme, c.scheme) << c.value;
        EXPECT_EQ(parts.path, c.path) << c.value;
        EXPECT_EQ(parts.fragment.has_value(), c.fragment != nullptr) << c.value;
        if (parts.fragment && c.fragment != nullptr) {
            EXPECT_EQ(*parts.fragment, c.fragment) << c.value;
        }
    }
}

TEST(Links, DecodesPercentEscapesAndKeepsBrokenOnes) {
    EXPECT_EQ(decodePercent("a%20b%2Fc"), "a b/c");
    EXPECT_EQ(decodePercent("100%"), "100%");
    // A '%' without two hex digits after it is kept as written.
    EXPECT_EQ(decodePercent("%zz%4"), "%zz%4");
}

}  // namespace
}  // namespace corvinel::markup
