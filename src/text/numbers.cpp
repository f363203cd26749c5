/*
 * Parses decimal or "0x" hexadecimal text into a 32-bit integer and returns none for anything
 * else, never throwing. parseHex reads the digits after the prefix; parseInteger handles the sign
 * and the decimal digits.
 */
#include "text/numbers.h"

namespace corvinel::text {

namespace {

std::optional<std::int32_t> parseHex(std::string_view digits) noexcept {
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        // Eight digits at most, so the value fits 32 bits without overflow; the cast below
        // reinterprets the pattern, e.g. "0xFFFFFFFF" gives -1.
        value = value * 16 + digit;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) noexcept {
    // A digit must follow the prefix: "0x" alone falls to the decimal path and fails on the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return parseHex(text.substr(2));
    }
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The cap is 2^31, the magnitude of INT32_MIN, so "-2147483648" parses and the int64 never
        // overflows; "+2147483648" passes here and is refused below.
        if (value > 2147483648LL) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace corvinel::text
