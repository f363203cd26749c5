/*
 * Checks readSitemap, which reads .hhc and .hhk text into entries that each carry a nesting level
 * and their param values in order. Each text/sitemap object becomes one entry, while the
 * site-properties object does not. <UL> and </UL> move the level. Param lookups through first and
 * all ignore case, and values have their character references resolved.
 */
#include "markup/sitemap.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace corvinel::markup {
namespace {

using testing::sjis;

TEST(Sitemap, ReadsWorkshopStyleListsWithLevelsAndResolvedValues) {
    // As HTML Help Workshop writes it: "<LI> <OBJECT" on one line, tabs,
    // a site-properties object that is no entry, nested lists.
    const std::string hhc = sjis(
        "<HTML><BODY>\r\n"
        "<OBJECT type=\"text/site properties\"><param name=\"ImageType\" "
        "value=\"Folder\"></OBJECT>\r\n"
        "<UL>\r\n"
        "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t\t<param name=\"Name\" value=\"A &amp; B\">\r\n"
        "\t\t<param name=\"Local\" value=\"a.htm\">\r\n"
        "\t\t<param name=\"ImageNumber\" value=\"1\">\r\n"
        "\t\t</OBJECT>\r\n"
        "\t<UL>\r\n"
        "\t\t<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"ソ表\">"
        "<param name=\"Local\" value=\"sub\\b.htm\"></OBJECT>\r\n"
        "\t</UL>\r\n"
        "\t<li><object type=\"text/sitemap\"><param name=name value='c'></object>\r\n"
        "</UL>\r\n</BODY></HTML>\r\n");
    // The site-properties object before the first <UL> is skipped, so only the three sitemap
    // objects count.
    const auto entries = readSitemap(hhc);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, 0);
    // The lookup "name" finds the param written "Name", and "&amp;" arrives decoded.
    EXPECT_EQ(entries[0].first("name"), "A & B");
    EXPECT_EQ(entries[0].first("Local"), "a.htm");
    EXPECT_EQ(entries[0].first("ImageNumber"), "1");
    EXPECT_EQ(entries[1].level, 1);
    // A Shift_JIS value keeps its bytes unchanged.
    EXPECT_EQ(entries[1].first("Name"), sjis("ソ表"));
    EXPECT_EQ(entries[1].first("Local"), sjis("sub\\b.htm"));
    EXPECT_EQ(entries[2].level, 0);
    EXPECT_EQ(entries[2].first("Name"), "c");
    // first returns an empty string for a param the entry lacks. Lower-case tags and single-quoted
    // or unquoted values are read too.
    EXPECT_EQ(entries[2].first("Local"), "");
}

// An index entry can repeat Name and Local. all returns every value in document order: here three
// names against two locals, so the caller must pair them itself.
TEST(Sitemap, KeepsEveryNameAndLocalOfAnIndexEntryInOrder) {
    const std::string hhk =
        "<UL><LI><OBJECT type=\"text/sitemap\">"
        "<param name=\"Name\" value=\"print\">"
        "<param name=\"Name\" value=\"First\"><param name=\"Local\" value=\"a.htm\">"
        "<param name=\"Name\" value=\"Second\"><param name=\"Local\" value=\"b.htm\">"
        "</OBJECT></UL>";
    const auto entries = readSitemap(hhk);
    ASSERT_EQ(entries.size(), 1u);
    const auto names = entries[0].all("Name");
    const auto locals = entries[0].all("Local");
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"print", "First", "Second"}));
    EXPECT_EQ(std::vector<std::string>(locals.begin(), locals.end()),
              (std::vector<std::string>{"a.htm", "b.htm"}));
}

// Unmatched </UL> tags cannot push the level below the top, so the following <UL> still gives
// level 0. An object left open at the end of the text is still returned.
TEST(Sitemap, ClosesMoreListsThanOpenWithoutGoingBelowTheTop) {
    const auto entries = readSitemap(
        "</UL></UL><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"x\">");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, 0);
    EXPECT_EQ(entries[0].first("Name"), "x");
}

}  // namespace
}  // namespace corvinel::markup
