#pragma once

#include <functional>

namespace corvinel::core {

// A moment of the local clock, broken into its fields.
struct LocalTime {
    int year = 0;
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59
    int millisecond = 0;
};

// The clock is injected wherever output depends on it, so tests can fix it.
using LocalClock = std::function<LocalTime()>;

LocalTime currentLocalTime();

}  // namespace corvinel::core
