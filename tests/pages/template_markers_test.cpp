#include "pages/template_markers.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_folder.h"

namespace corvinel::pages {
namespace {

// Shows every name it is asked for, so the scan's choice of names is visible.
std::string bracketed(std::string_view name) {
    return "[" + std::string(name) + "]";
}

// Each marker as "begin-end:name", so offsets and names show together.
std::vector<std::string> markersOf(std::string_view text) {
    std::vector<std::string> found;
    std::size_t from = 0;
    while (const auto marker = findMarker(text, from)) {
        found.push_back(std::to_string(marker->begin) + "-" + std::to_string(marker->end) + ":" +
                        std::string(marker->name));
        from = marker->end;
    }
    return found;
}

// The one reading of the syntax that composition, import and check share.
TEST(TemplateMarkers, ReadsOddMarkersWithTheirOffsetsAndNames) {
    using Found = std::vector<std::string>;
    const struct {
        std::string text;
        Found markers;
    } cases[] = {
        {"", {}},
        {"<!--%-->", {"0-8:"}},
        {"<!--%--><!--%X%-->", {"0-8:", "8-18:X"}},
        {"<!--%-->%-->", {"0-8:"}},
        {"<!--%%-->", {"0-9:"}},
        {"<!--%abc", {}},
        {"%-->", {}},
        {"%--><!--%", {}},
        {"a%--><!--%b%-->", {"5-15:b"}},
        {"<!--%a<!--%b%-->", {"0-16:a<!--%b"}},
        {"<!--%a%-->mid<!--%b%-->", {"0-10:a", "13-23:b"}},
        {"<<!--%x%-->>", {"1-11:x"}},
        {"<!---%x%-->", {}},
        {"<!--%x%--> then <!--%unclosed", {"0-10:x"}},
        {"<!--%Spl\r\nit%-->", {"0-16:Spl\r\nit"}},
        // "ソ" and "表" end in 0x5C; a name may hold any bytes, even a lone lead byte.
        {testing::sjis("ソ<!--%表ソ%-->表"), {"2-15:" + testing::sjis("表ソ")}},
        {"<!--%\x83%-->", {"0-10:\x83"}},
        // Names are read as written; each consumer decides on letter case.
        {"<!--%navi%--><!--%Navi%-->", {"0-13:navi", "13-26:Navi"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(markersOf(c.text), c.markers) << c.text;
    }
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
