/*
 * Checks that markup characters in titles, names, keywords, contexts and file names are escaped in
 * the HTML Help, Help 2 and JavaHelp outputs that quote them.
 */
#include "outputs/markup_escape.h"

#include "output_fixture.h"
#include "outputs/help2_collection.h"
#include "outputs/html_help_project.h"
#include "outputs/javahelp_set.h"

namespace corvinel::outputs {
namespace {

using MarkupEscape = OutputFixture;

TEST(EscapeMarkup, ReplacesTheFourMarkupCharactersOnly) {
    EXPECT_EQ(escapeMarkup("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e'f");
    // The numeric form uses decimal character codes: & is 38, < is 60, > is 62 and " is 34. The
    // apostrophe stays as it is in both forms.
    EXPECT_EQ(escapeNumerically("a&b<c>d\"e'f"), "a&#38;b&#60;c&#62;d&#34;e'f");
    // "ソ" ends in 0x5C and "表" too; neither is touched.
    EXPECT_EQ(escapeMarkup(testing::sjis("ソ&表")), testing::sjis("ソ&amp;表"));
}

TEST_F(MarkupEscape, TitlesAndKeywordsWithMarkupCharactersStayInsideTheirAttributes) {
    settings.Title = text::SjisText("A&B \"C\" <D>");
    // Markup in the name and in the context shows where each text reaches the output: the name in
    // the .hhc, the context in the JavaHelp map and index.
    core::TreeNode& h = node(nullptr, core::kHeader, "<本>", "h.db", "IDH_&", "1", true);
    tree.updateItem(h, [](core::TTopicItem& item) { item.KeyWord = text::SjisText("x\"y"); });
    // t&u.db turns into the page t&u.htm, whose escaped URL is checked in the Help 2 contents and
    // keywords and in the HTML Help index.
    node(&h, core::kTopic, "R&D", "t&u.db", "IDH_T", "2");

    const std::string hhc = hhcText(project());
    EXPECT_NE(hhc.find("<title>A&amp;B &quot;C&quot; &lt;D&gt;</title>"), std::string::npos);
    EXPECT_NE(hhc.find(testing::sjis("value=\"&lt;本&gt;\"")), std::string::npos);
    EXPECT_NE(hhkText(project()).find("<param name=\"Name\" value=\"x&quot;y\">"),
              std::string::npos);
    EXPECT_NE(hxcText(project()).find("Title = \"A&amp;B &quot;C&quot; &lt;D&gt;\""),
              std::string::npos);
    EXPECT_NE(hxtText(project()).find("Title = \"R&amp;D\" Url = \"t&amp;u.htm\" />"),
              std::string::npos);
    EXPECT_NE(hxkText(project()).find("<Jump Url = \"t&amp;u.htm\" />"), std::string::npos);
    EXPECT_NE(hhkText(project()).find("<param name=\"Local\" value=\"t&amp;u.htm\">"),
              std::string::npos);
    EXPECT_NE(hxkText(project()).find("Term = \"x&quot;y\""), std::string::npos);
    // The helpset title takes the numeric form, while the JavaHelp map and index use named
    // entities.
    EXPECT_NE(helpSetText(project()).find("<title>A&#38;B &#34;C&#34; &#60;D&#62;</title>"),
              std::string::npos);
    EXPECT_NE(javaHelpMapText(project()).find("target=\"IDH_&amp;\""), std::string::npos);
    EXPECT_NE(javaHelpIndexText(project()).find("text=\"x&quot;y\" target=\"IDH_&amp;\""),
              std::string::npos);
    // The window definition cannot quote: the caption's '"' becomes "'".
    EXPECT_NE(hhpText(project(), folder / "demo.log")
                  .find("\r\ndefwnd=\"A&B 'C' <D>\",\"demo.hhc\",\"demo.hhk\",\"h.htm\","),
              std::string::npos);
    // The project file's Title line takes the title as it is, unescaped.
    EXPECT_NE(hhpText(project(), folder / "demo.log").find("\r\nTitle=A&B \"C\" <D>\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace corvinel::outputs
