#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvinel::text {

// A 32-bit integer: decimal with an optional sign, or hexadecimal after
// "0x"/"0X" (eight digits at most, read as the 32-bit pattern). Anything
// else, surrounding blanks included, is no integer.
std::optional<std::int32_t> parseInteger(std::string_view text) noexcept;

}  // namespace corvinel::text
