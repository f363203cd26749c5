/*
 * Tests hasTitleOrBody, which decides whether a page holds a title or body start tag. It also
 * tests templateGivesTitleOrBody, which asks the same of a header template, judged only up to its
 * first marker.
 */
#include "pages/page_skeleton.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace corvinel::pages {
namespace {

using testing::sjis;

// The cases the HTML Help compiler was seen to index (true) or to pass over.
TEST(PageSkeleton, OnlyATitleOrBodyStartTagCounts) {
    // A tag counts only as real markup: not inside a comment, script or attribute value, and not
    // as an end tag. "<" must be followed directly by the name, and the name must end there
    // ("bodyx" fails); letter case is ignored.
    const struct {
        std::string page;
        bool expected;
    } cases[] = {
        {"<html><head><title>t</title></head><body>x</body></html>", true},
        {"<TITLE>t</TITLE><p>x</p>", true},
        {"<BODY bgcolor=red>x", true},
        {sjis("<body>\r\n<h1>ソフトの表示</h1>\r\n"), true},
        {"", false},
        {sjis("<h1>ソフトの表示</h1>"), false},
        {"<html><head></head>x</html>", false},
        {"x</body></html>", false},
        {"<!-- <title>t</title> --><p>x</p>", false},
        {"<script>document.write(\"<body>\")</script>x", false},
        {"<p title=\"<body>\">x</p>", false},
        {"<bodyx>x<titlebar>", false},
        {"< body>x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasTitleOrBody(c.page), c.expected) << c.page;
    }
}

// Only the text before the first marker is the same in every page.
TEST(PageSkeleton, ATemplateGivesEveryPageItsTitleOnlyBeforeItsFirstMarker) {
    // The first marker cuts the header. A tag inside a comment before it counts for nothing, and
    // so does an unfinished "<title".
    const struct {
        std::string header;
        bool expected;
    } cases[] = {
        {"<html><head><title><!--%TipTitle%--></title>", true},
        {"<html><body><!--%TipTitle%-->", true},
        {"<html><head><!--%TipTitle%--><title>t</title>", false},
        {"<!-- <!--%TipTitle%--> --><title>t</title>", false},
        {"<html><head>", false},
        {"<title", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(templateGivesTitleOrBody(c.header), c.expected) << c.header;
    }
}

}  // namespace
}  // namespace corvinel::pages
