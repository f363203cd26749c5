#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvinel::text {

// Shift_JIS (code page 932) helpers. Stored text stays as its bytes; these
// are for the places that must look at characters or leave the logic layer.

// True for a byte that starts a double-byte character.
constexpr bool isLeadByte(unsigned char byte) noexcept {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Decodes to UTF-8. A byte that is no valid Shift_JIS is kept as it is, so
// nothing is lost (Linux file names may hold any bytes).
std::string sjisToUtf8(std::string_view sjis);

// Encodes UTF-8 as Shift_JIS; none when a character has no Shift_JIS form or
// the input is not valid UTF-8.
std::optional<std::string> utf8ToSjis(std::string_view utf8);

// The program's own text, a UTF-8 literal, as Shift_JIS. Such text always has
// a Shift_JIS form: one without is a programming error (std::logic_error).
std::string sjisLiteral(std::string_view utf8);

// Text from the system (a file name, a date) as Shift_JIS, or its bytes as
// they are when it has no Shift_JIS form.
std::string utf8ToSjisOrKeep(std::string_view utf8);

// ASCII letters compared without regard to case, the second byte of a
// double-byte character always compared exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept;

// ASCII letters lower-cased outside double-byte characters.
std::string toLowerAscii(std::string_view sjis);

// Replaces every occurrence of marker (ASCII), compared without regard to
// letter case, left to right without overlaps. Matches start on character
// boundaries only: the second byte of a double-byte character never starts one.
std::string replaceIgnoringCase(std::string_view sjis, std::string_view marker,
                                std::string_view value);

// Whether the last character (not merely the last byte) is this ASCII one.
bool endsWithAsciiChar(std::string_view sjis, char c) noexcept;

}  // namespace corvinel::text
