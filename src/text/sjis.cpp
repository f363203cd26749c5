/*
 * Converts between Shift_JIS (CP932) and UTF-8, and compares, hashes and replaces Shift_JIS text
 * by character. Decoding uses a table built once from a per-thread iconv decoder; encoding uses a
 * per-thread iconv encoder, and the markup variant turns each character that fails into a numeric
 * reference. The case-insensitive helpers walk the text with SjisCharacters, so only single-byte
 * characters are lower-cased and a trail byte is never read as ASCII.
 */
#include "text/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace corvinel::text {

namespace {

// Owns an iconv conversion descriptor.
class Converter {
  public:
    // iconv_open reports failure as (iconv_t)-1 and the constructor then throws, so every live
    // Converter holds an open descriptor for the destructor to close.
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { ::iconv_close(m_cd); }

    // Converts as much as possible; returns false at the first byte that
    // cannot be converted, leaving in/inLeft pointing at it.
    bool convert(const char*& in, std::size_t& inLeft, std::string& out) {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result =
                ::iconv(m_cd, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            // E2BIG only means the 1024-byte buffer filled; its bytes were appended above and the
            // loop converts the rest. Any other error stops at the byte that caused it, which is
            // left under in.
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                return false;
            }
        }
        return true;
    }

  private:
    iconv_t m_cd;
};

Converter& decoder() {
    // One descriptor per thread, because iconv keeps conversion state in it; each thread builds
    // its own on its first call.
    static thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter& encoder() {
    static thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

bool isAscii(std::string_view text) noexcept {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

constexpr char lowerAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

namespace {

// The UTF-8 of every Shift_JIS character, asked of iconv once: long texts
// (a help's pages, its sitemaps) then decode by table, several times faster
// than through iconv's CP932 module, with the same result.
class SjisTable {
  public:
    SjisTable() {
        for (unsigned byte = 0; byte < 0x100; ++byte) {
            m_single[byte] = entryOf(std::string(1, static_cast<char>(byte)));
        }
        for (unsigned lead = 0x81; lead < 0x100; ++lead) {
            if (!isLeadByte(static_cast<unsigned char>(lead))) {
                continue;
            }
            // Every lead byte is tried with trail bytes 0x40 through 0xFF. Pairs that iconv
            // rejects keep length 0, so at() falls back to the lead byte's single entry.
            for (unsigned trail = kFirstTrail; trail < 0x100; ++trail) {
                m_double[doubleIndex(lead, trail)] =
                    entryOf(std::string{static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }

    // The UTF-8 of the character at text[at] and the bytes it takes; none
    // when no character starts there.
    std::optional<std::pair<std::string_view, std::size_t>> at(std::string_view text,
                                                               std::size_t at) const {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (isLeadByte(lead) && at + 1 < text.size()) {
            const auto trail = static_cast<unsigned char>(text[at + 1]);
            if (trail >= kFirstTrail) {
                const Entry& entry = m_double[doubleIndex(lead, trail)];
                if (entry.length > 0) {
                    return std::pair{std::string_view(entry.bytes.data(), entry.length), 2u};
                }
            }
        }
        const Entry& entry = m_single[lead];
        if (entry.length > 0) {
            return std::pair{std::string_view(entry.bytes.data(), entry.length), 1u};
        }
        return std::nullopt;
    }

  private:
    static constexpr unsigned kFirstTrail = 0x40;

    struct Entry {
        std::array<char, 4> bytes{};
        std::uint8_t length = 0;  // 0: no character
    };

    static std::size_t doubleIndex(unsigned lead, unsigned trail) {
        // Each lead from 0x80 to 0xFF gets a row of 0xC0 trails. Lead 0x83 with trail 0x5C gives 3
        // * 192 + 28 = 604, within the 0x80 * 0xC0 = 24576 entries.
        return (lead - 0x80) * (0x100 - kFirstTrail) + (trail - kFirstTrail);
    }

    static Entry entryOf(std::string_view sjis) {
        Entry entry;
        std::string utf8;
        const char* in = sjis.data();
        std::size_t left = sjis.size();
        // A failed conversion, or one that yields more than the four bytes an Entry holds, leaves
        // the entry empty.
        if (decoder().convert(in, left, utf8) && utf8.size() <= entry.bytes.size()) {
            std::copy(utf8.begin(), utf8.end(), entry.bytes.begin());
            entry.length = static_cast<std::uint8_t>(utf8.size());
        }
        return entry;
    }

    std::array<Entry, 0x100> m_single{};
    std::array<Entry, 0x80 * (0x100 - kFirstTrail)> m_double{};
};

const SjisTable& sjisTable() {
    // Built on first use only; the language runs the initialization of a function-local static
    // once, even when several threads call.
    static const SjisTable table;
    return table;
}

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
    // Pure ASCII is the same bytes in both encodings, so it skips the table.
    if (isAscii(sjis)) {
        return std::string(sjis);
    }
    const SjisTable& table = sjisTable();
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    std::size_t at = 0;
    while (at < sjis.size()) {
        const std::size_t start = at;
        // Runs of bytes below 0x80 are copied with one append; only a byte of 0x80 or more goes to
        // the table.
        while (at < sjis.size() && static_cast<unsigned char>(sjis[at]) < 0x80) {
            ++at;
        }
        out.append(sjis.substr(start, at - start));
        if (at == sjis.size()) {
            break;
        }
        if (const auto character = table.at(sjis, at)) {
            out.append(character->first);
            at += character->second;
        } else {
            out.push_back(sjis[at]);  // not Shift_JIS: keep the byte itself
            ++at;
        }
    }
    return out;
}

std::optional<std::string> utf8ToSjis(std::string_view utf8) {
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    std::string out;
    out.reserve(utf8.size());
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    // Conversion stops at the first character with no Shift_JIS form or at invalid UTF-8, and the
    // partial output is dropped with it.
    if (!encoder().convert(in, left, out)) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> toUtf8From(std::string_view bytes, const std::string& encoding) {
    // A new descriptor for each call, because the encoding varies; it closes when the optional
    // goes out of scope.
    std::optional<Converter> converter;
    try {
        converter.emplace("UTF-8", encoding.c_str());
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    if (!converter->convert(in, left, out)) {
        return std::nullopt;
    }
    return out;
}

namespace {

// The length of the UTF-8 sequence that starts the text and its code point;
// an invalid sequence counts as one byte of U+FFFD.
std::pair<std::size_t, char32_t> firstCodePoint(std::string_view utf8) noexcept {
    const auto byte = [&utf8](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    // The length comes from the lead byte's high bits; a stray continuation byte (0x80 to 0xBF)
    // counts as one byte.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || length > utf8.size()) {
        return {1, lead < 0x80 ? char32_t{lead} : char32_t{0xFFFD}};
    }
    // 0x7F >> length keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For E2
    // 82 AC this gives 0x2, then 0x82, then 0x20AC = 8364, which becomes "&#8364;".
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {1, 0xFFFD};
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return {length, code};
}

}  // namespace

SjisMarkup utf8ToSjisMarkup(std::string_view utf8) {
    SjisMarkup result;
    result.sjis.reserve(utf8.size());
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    // Each failure leaves in at the character iconv could not take. That character becomes a
    // reference and is skipped, and convert resumes after it, resetting the descriptor's state
    // first, until the rest converts.
    while (!encoder().convert(in, left, result.sjis)) {
        const auto [length, code] = firstCodePoint(std::string_view(in, left));
        result.sjis += "&#" + std::to_string(static_cast<std::uint32_t>(code)) + ";";
        std::string character(in, length);
        // An invalid byte is listed as U+FFFD's UTF-8 rather than as the byte itself, so the list
        // holds valid UTF-8 only.
        if (code == 0xFFFD && length == 1) {
            character = "\xEF\xBF\xBD";
        }
        // The linear search keeps the order of first appearance and lists each character once.
        if (std::find(result.referenced.begin(), result.referenced.end(), character) ==
            result.referenced.end()) {
            result.referenced.push_back(std::move(character));
        }
        in += length;
        left -= length;
    }
    return result;
}

std::optional<std::string_view> byteOrderMarkEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return "UTF-8";
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return "UTF-16";
    }
    return std::nullopt;
}

std::string sjisLiteral(std::string_view utf8) {
    auto sjis = utf8ToSjis(utf8);
    if (!sjis) {
        throw std::logic_error("text without a Shift_JIS form: " + std::string(utf8));
    }
    return std::move(*sjis);
}

std::string utf8ToSjisOrKeep(std::string_view utf8) {
    auto sjis = utf8ToSjis(utf8);
    return sjis ? std::move(*sjis) : std::string(utf8);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    // Character boundaries come from a only; with equal sizes, each slice of b has the same
    // length, so other.front() exists.
    for (const SjisCharacter c : SjisCharacters(a)) {
        const std::string_view other = b.substr(c.offset, c.bytes.size());
        const bool same = c.isDoubleByte()
                              ? c.bytes == other
                              : lowerAscii(c.bytes.front()) == lowerAscii(other.front());
        if (!same) {
            return false;
        }
    }
    return true;
}

std::size_t hashIgnoringCase(std::string_view sjis) noexcept {
    // 64-bit FNV-1a offset basis and prime. Each double-byte character mixes both bytes unchanged
    // and each single byte lower-cased, the same rule equalsIgnoreCase compares by.
    std::size_t hash = 14695981039346656037ULL;  // FNV-1a
    const auto mix = [&hash](char byte) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    };
    for (const SjisCharacter c : SjisCharacters(sjis)) {
        if (c.isDoubleByte()) {
            mix(c.bytes[0]);
            mix(c.bytes[1]);
        } else {
            mix(lowerAscii(c.bytes.front()));
        }
    }
    return hash;
}

std::string toLowerAscii(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size());
    for (const SjisCharacter c : SjisCharacters(sjis)) {
        // Both bytes are kept: a trail byte such as 0x41 equals 'A' but is not a letter.
        if (c.isDoubleByte()) {
            out.append(c.bytes);
        } else {
            out.push_back(lowerAscii(c.bytes.front()));
        }
    }
    return out;
}

std::string replaceIgnoringCase(std::string_view sjis, std::string_view marker,
                                std::string_view value) {
    std::string out;
    out.reserve(sjis.size());
    SjisCharacters::Iterator at(sjis, 0);
    const SjisCharacters::Iterator end(sjis, sjis.size());
    while (at != end) {
        const SjisCharacter c = *at;
        // single() gives '\0' for a double-byte character, so for an ASCII marker a match never
        // starts inside one. Near the end, the slice is shorter than marker and equalsIgnoreCase
        // fails on size.
        if (!marker.empty() && lowerAscii(c.single()) == lowerAscii(marker.front()) &&
            equalsIgnoreCase(sjis.substr(c.offset, marker.size()), marker)) {
            out.append(value);
            // Resumes right after the match; min keeps the offset within the text.
            at = SjisCharacters::Iterator(sjis, std::min(c.offset + marker.size(), sjis.size()));
            continue;
        }
        out.append(c.bytes);
        ++at;
    }
    return out;
}

bool endsWithAsciiChar(std::string_view sjis, char c) noexcept {
    std::optional<SjisCharacter> last;
    // Walks the whole text because boundaries are only known from the start. "ソ" (0x83 0x5C) ends
    // in the byte "\", yet its last character is double-byte, so asking for '\' gives false.
    for (const SjisCharacter character : SjisCharacters(sjis)) {
        last = character;
    }
    return last && !last->isDoubleByte() && last->bytes.front() == c;
}

}  // namespace corvinel::text
