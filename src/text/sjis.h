#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::text {

// Shift_JIS (code page 932) helpers. Stored text stays as its bytes; these
// are for the places that must look at characters or leave the logic layer.

// True for a byte that starts a double-byte character.
constexpr bool isLeadByte(unsigned char byte) noexcept {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// One character of Shift_JIS text: its bytes (two for a double-byte
// character, else one) and where they start.
struct SjisCharacter {
    std::string_view bytes;
    std::size_t offset;

    bool isDoubleByte() const noexcept { return bytes.size() == 2; }
    // The byte of a single-byte character; a double-byte one gives '\0', so
    // comparing with an ASCII byte never matches its second byte.
    char single() const noexcept { return isDoubleByte() ? '\0' : bytes.front(); }
};

// The characters of Shift_JIS text in order, for range-for. A lead byte at
// the very end has no second byte and counts as a single-byte character.
class SjisCharacters {
  public:
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SjisCharacter;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = SjisCharacter;

        Iterator() = default;
        Iterator(std::string_view text, std::size_t offset) noexcept
            : m_text(text), m_offset(offset) {}

        SjisCharacter operator*() const noexcept {
            return {m_text.substr(m_offset, width()), m_offset};
        }
        Iterator& operator++() noexcept {
            m_offset += width();
            return *this;
        }
        Iterator operator++(int) noexcept {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const noexcept {
            return m_offset == other.m_offset;
        }

      private:
        std::size_t width() const noexcept;

        std::string_view m_text;
        std::size_t m_offset = 0;
    };

    explicit SjisCharacters(std::string_view text) noexcept : m_text(text) {}
    Iterator begin() const noexcept { return {m_text, 0}; }
    Iterator end() const noexcept { return {m_text, m_text.size()}; }

  private:
    std::string_view m_text;
};

inline std::size_t SjisCharacters::Iterator::width() const noexcept {
    const bool pair =
        isLeadByte(static_cast<unsigned char>(m_text[m_offset])) && m_offset + 1 < m_text.size();
    return pair ? 2 : 1;
}

// Decodes to UTF-8. A byte that is no valid Shift_JIS is kept as it is, so
// nothing is lost (Linux file names may hold any bytes).
std::string sjisToUtf8(std::string_view sjis);

// Encodes UTF-8 as Shift_JIS; none when a character has no Shift_JIS form or
// the input is not valid UTF-8.
std::optional<std::string> utf8ToSjis(std::string_view utf8);

// Text in another encoding (an iconv name such as "EUC-JP") as UTF-8; none
// when iconv knows no such encoding or the bytes are not valid in it.
std::optional<std::string> toUtf8From(std::string_view bytes, const std::string& encoding);

// UTF-8 as Shift_JIS where every character without a Shift_JIS form becomes
// a numeric character reference ("&#8364;"), so markup keeps it; those
// characters are listed (UTF-8, once each, in order of appearance). Bytes
// that are not valid UTF-8 become U+FFFD's reference.
struct SjisMarkup {
    std::string sjis;
    std::vector<std::string> referenced;
};
SjisMarkup utf8ToSjisMarkup(std::string_view utf8);

// The encoding a Unicode byte order mark at the start of bytes names
// ("UTF-8" or "UTF-16"); none without a mark.
std::optional<std::string_view> byteOrderMarkEncoding(std::string_view bytes);

// The program's own text, a UTF-8 literal, as Shift_JIS. Such text always has
// a Shift_JIS form: one without is a programming error (std::logic_error).
std::string sjisLiteral(std::string_view utf8);

// Text from the system (a file name, a date) as Shift_JIS, or its bytes as
// they are when it has no Shift_JIS form.
std::string utf8ToSjisOrKeep(std::string_view utf8);

// ASCII letters compared without regard to case, the second byte of a
// double-byte character always compared exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept;

// A hash that agrees with equalsIgnoreCase: equal texts hash alike.
std::size_t hashIgnoringCase(std::string_view sjis) noexcept;

// For unordered containers keyed without regard to case; transparent, so a
// string_view looks up a std::string key without a copy.
struct IgnoringCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view sjis) const noexcept { return hashIgnoringCase(sjis); }
};

struct IgnoringCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return equalsIgnoreCase(a, b);
    }
};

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
