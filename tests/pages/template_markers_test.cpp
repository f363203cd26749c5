#include "pages/template_markers.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace corvinel::pages {
namespace {

// Shows every name it is asked for, so the scan's choice of names is visible.
std::string bracketed(std::string_view name) {
    return "[" + std::string(name) + "]";
}

TEST(TemplateMarkers, FindsEveryMarkerAndItsName) {
    const struct {
        std::string_view text;
        std::string_view expanded;
    } cases[] = {
        {"", ""},
        {"no markers", "no markers"},
        {"<!--%-->", "[]"},
        {"a<!--%%-->b", "a[]b"},
        {"<!--%Title%-->", "[Title]"},
        {"<!--% two words %-->", "[ two words ]"},
        {"<!--%Spl\r\nit%-->", "[Spl\r\nit]"},
        {"<!--%WebPageLink%--><!--%WebPage%--></a>", "[WebPageLink][WebPage]</a>"},
        {"<!--%a<!--%b%-->", "[a<!--%b]"},
        {"<!-- plain comment --><!--%x%-->", "<!-- plain comment -->[x]"},
        {"<<!--%x%-->>", "<[x]>"},
        {"<!--%open without close", "<!--%open without close"},
        {"<!--%x%--> then <!--%unclosed", "[x] then <!--%unclosed"},
        {"<!--%x%->", "<!--%x%->"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expandMarkers(c.text, bracketed), c.expanded) << c.text;
    }
}

TEST(TemplateMarkers, NeverRescansAnInsertedValue) {
    const auto value = [](std::string_view name) {
        return name == "A" ? std::string("<!--%B%-->") : std::string("expanded");
    };
    EXPECT_EQ(expandMarkers("<!--%A%--><!--%B%-->", value), "<!--%B%-->expanded");
}

TEST(TemplateMarkers, LeavesShiftJisBytesAlone) {
    // "ソ" and "表" end in 0x5C; "<" "%" "-" ">" never occur as trail bytes.
    const std::string text = testing::sjis("ソ<!--%表%-->表");
    EXPECT_EQ(expandMarkers(text, bracketed), testing::sjis("ソ[表]表"));
}

}  // namespace
}  // namespace corvinel::pages
