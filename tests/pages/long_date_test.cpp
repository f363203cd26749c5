#include "pages/long_date.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_folder.h"

// With LOCPATH set, glibc's newlocale leaks the search list it builds; the
// leak checker of a sanitized build is told so (the function is unused otherwise).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}

namespace corvinel::pages {
namespace {

// 5 March 2024, noon UTC: the same date in every time zone within ±11 hours.
const auto kMarch5 =
    std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + std::chrono::hours{12};

TEST(LongDate, ThePosixLocalesWriteTheIsoDate) {
    for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
        EXPECT_EQ(regionalLongDate(kMarch5, name), "2024-03-05") << name;
    }
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(regionalLongDate(kMarch5), "2024-03-05");
    ::unsetenv("LC_ALL");
}

TEST(LongDate, AJapaneseLocaleWritesYearMonthDayInShiftJis) {
    // The build's own Japanese locale, as the HTML Help compiler uses it.
    ::setenv("LOCPATH", CORVINEL_LOCALE_DIR, 1);
    EXPECT_EQ(regionalLongDate(kMarch5, "ja_JP.CP932"), testing::sjis("2024年03月05日"));
    // Without a name the user's settings decide.
    ::setenv("LC_ALL", "ja_JP.CP932", 1);
    EXPECT_EQ(regionalLongDate(kMarch5), testing::sjis("2024年03月05日"));
    ::unsetenv("LC_ALL");
}

TEST(LongDate, AnUnknownLocaleFallsBackToC) {
    EXPECT_EQ(regionalLongDate(kMarch5, "xx_NOWHERE.UTF-8"), "2024-03-05");
}

}  // namespace
}  // namespace corvinel::pages
