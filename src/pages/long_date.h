#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace corvinel::pages {

// Gives the date that "HelpUpdateTime" writes; tests set their own.
using LongDateSource = std::function<std::string()>;

// The date of when in the date form of a locale's LC_TIME, as Shift_JIS
// bytes ("2024年03月05日" under a Japanese locale); in the C or POSIX locale
// the ISO form "2024-03-05". An empty locale name means the user's settings
// (LC_ALL, LC_TIME, LANG); a locale that cannot be loaded falls back to "C".
std::string regionalLongDate(std::chrono::system_clock::time_point when,
                             const char* localeName = "");

// Today's date in the user's regional form, read anew at every call.
LongDateSource systemLongDate();

}  // namespace corvinel::pages
