/*
 * Reads the system clock once and splits it into local calendar fields plus the millisecond within
 * the second.
 */
#include "core/local_time.h"

#include <chrono>
#include <ctime>

namespace corvinel::core {

LocalTime currentLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm fields{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
    localtime_r(&seconds, &fields);
    const auto sinceEpoch = now.time_since_epoch();
    // The remainder gives 0 to 999, taken from the same moment as the seconds above.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    return LocalTime{fields.tm_year + 1900,
                     fields.tm_mon + 1,
                     fields.tm_mday,
                     fields.tm_hour,
                     fields.tm_min,
                     fields.tm_sec,
                     static_cast<int>(milliseconds)};
}

}  // namespace corvinel::core
