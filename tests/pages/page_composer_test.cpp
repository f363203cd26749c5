/*
 * Tests page naming and page composition. pageNameOf turns a stored topic file name into its page
 * name, and readThemeTemplates loads a theme's header and footer. joinPage puts them around a body
 * line by line, and composePage then expands the markers with TemplateValues for a PageSubject.
 */
#include "pages/page_composer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "pages/page_name.h"
#include "pages/tree_fixture.h"

namespace corvinel::pages {
namespace {

using testing::sjis;

// Only the part after the last separator is searched for a dot, and Shift_JIS double-byte
// characters are stepped over, so "a.ソ" loses its whole extension.
TEST(PageName, ReplacesTheLastExtensionOfTheLastName) {
    const struct {
        std::string name;
        std::string page;
    } cases[] = {
        {"20051130184730187.db", "20051130184730187.htm"},
        {"topic", "topic.htm"},
        {"a.b.db", "a.b.htm"},
        {"dir.x\\topic", "dir.x\\topic.htm"},
        {"dir.x/topic.db", "dir.x/topic.htm"},
        // The trail byte of "ソ" is "\": it must not end the name.
        {sjis("a.ソ"), "a.htm"},
        {sjis("ソフトの表示.db"), sjis("ソフトの表示.htm")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pageNameOf(c.name), c.page) << c.name;
    }
}

// Lone CR and lone LF both become CRLF, and each part ends with one: header "…\r" gives one CRLF
// and footer "</html>" gains one. Markers are expanded after the join, in body and header alike.
TEST(ComposePage, JoinsHeaderBodyAndFooterLineByLineThenExpands) {
    testing::TempFolder theme;
    theme.write("header.htm", "<html>\n<title><!--%TipTitle%--></title>\r");
    theme.write("footer.htm", "</html>");
    core::ContentTree tree;
    core::TreeNode& node = testing::addNode(tree, nullptr, core::kTopic, "題", "t");
    const core::ProjectSettings settings;
    const TemplateValues values(settings, [] { return std::string("today"); });
    const std::string page =
        composePage(readThemeTemplates(theme.path()), "a\rb\n<!--%HelpUpdateTime%-->", values,
                    PageSubject::of(tree, &node, &node.item(), false));
    EXPECT_EQ(page, sjis("<html>\r\n<title>題</title>\r\na\r\nb\r\ntoday\r\n</html>\r\n"));
}

// A missing header, or a wholly missing folder, adds nothing; an empty body with no templates
// gives an empty page, not a stray CRLF.
TEST(ComposePage, AMissingTemplateContributesNothing) {
    testing::TempFolder theme;
    theme.write("footer.htm", "</body>\r\n");
    EXPECT_EQ(joinPage(readThemeTemplates(theme.path()), "body"), "body\r\n</body>\r\n");
    EXPECT_EQ(joinPage(readThemeTemplates(theme / "missing"), ""), "");
}

}  // namespace
}  // namespace corvinel::pages
