/*
 * Resolves HTML character references in Shift_JIS or UTF-8 text. referenceAt reads a short window
 * after each '&' up to its first ';', and referenceValue turns the body into UTF-8 through the six
 * named entities or a decimal or hexadecimal code point. The Shift_JIS decoder then converts that
 * value to Shift_JIS and leaves the reference as written when it has no form; the UTF-8 decoder
 * inserts the value directly.
 */
#include "markup/character_references.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "text/sjis.h"

namespace corvinel::markup {

namespace {

// "&#x10FFFF;" is the longest reference worth reading.
constexpr std::size_t kLongestReference = 10;

struct NamedEntity {
    std::string_view name;
    std::string_view value;  // UTF-8
};

// No-break space has no Shift_JIS form: Shift_JIS text keeps it as written.
constexpr std::array<NamedEntity, 6> kNamedEntities = {{
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", "\xC2\xA0"},
}};

// Zero, surrogates and values past 0x10FFFF are refused, so "&#0;" and "&#xD800;" stay as written.
bool isCharacter(std::uint32_t codePoint) {
    return codePoint != 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// Callers pass only values isCharacter accepts, so four bytes suffice: 0x3042 gives E3 81 82.
std::string utf8Of(std::uint32_t codePoint) {
    std::string out;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    return out;
}

// The character "#NN" or "#xHH" stands for.
std::optional<std::uint32_t> numericReference(std::string_view body) {
    // The body starts with '#', dropped here. from_chars must consume the whole rest, so "#65a",
    // "#", "#x" and a value too large for 32 bits all give none.
    body.remove_prefix(1);
    int base = 10;
    if (!body.empty() && (body.front() == 'x' || body.front() == 'X')) {
        body.remove_prefix(1);
        base = 16;
    }
    std::uint32_t codePoint = 0;
    const auto [end, error] =
        std::from_chars(body.data(), body.data() + body.size(), codePoint, base);
    if (body.empty() || error != std::errc() || end != body.data() + body.size() ||
        !isCharacter(codePoint)) {
        return std::nullopt;
    }
    return codePoint;
}

// What the reference between "&" and ";" stands for, as UTF-8.
std::optional<std::string> referenceValue(std::string_view body) {
    // Entity names match case-sensitively, so "&AMP;" stays as written.
    if (!body.empty() && body.front() == '#') {
        const auto codePoint = numericReference(body);
        return codePoint ? std::optional<std::string>(utf8Of(*codePoint)) : std::nullopt;
    }
    for (const NamedEntity& entity : kNamedEntities) {
        if (body == entity.name) {
            return std::string(entity.value);
        }
    }
    return std::nullopt;
}

// The reference that starts at text[at] ("&"): its value and its length
// with "&" and ";", none when none starts there. A reference is ASCII up to
// the ";", so a multi-byte character after the "&" never matches.
std::optional<std::pair<std::string, std::size_t>> referenceAt(std::string_view text,
                                                               std::size_t at) {
    // Only the first ';' in the window counts: in "&foo &amp;" the body "foo &amp" is no
    // reference, so that '&' stays and the later "&amp;" is found on its own. "&lt;" gives length
    // 4; a ';' past the window, as in "&#x0000000041;", gives none.
    const std::string_view rest = text.substr(at + 1, kLongestReference);
    const auto semicolon = rest.find(';');
    if (semicolon == std::string_view::npos) {
        return std::nullopt;
    }
    auto value = referenceValue(rest.substr(0, semicolon));
    if (!value) {
        return std::nullopt;
    }
    return std::pair{std::move(*value), semicolon + 2};
}

}  // namespace

// Walking whole Shift_JIS characters keeps a trail byte from being read as '&'; after a reference
// the iterator is rebuilt just past its ';', and an unresolved '&' is copied like any other
// character.
std::string decodeCharacterReferences(std::string_view sjis) {
    if (sjis.find('&') == std::string_view::npos) {
        return std::string(sjis);  // '&' is never a trail byte
    }
    std::string out;
    out.reserve(sjis.size());
    text::SjisCharacters::Iterator at(sjis, 0);
    const text::SjisCharacters::Iterator end(sjis, sjis.size());
    while (at != end) {
        const text::SjisCharacter character = *at;
        if (character.single() == '&') {
            if (auto reference = referenceAt(sjis, character.offset)) {
                if (auto value = text::utf8ToSjis(reference->first)) {
                    out += *value;
                    at = text::SjisCharacters::Iterator(sjis, character.offset + reference->second);
                    continue;
                }
            }
        }
        out.append(character.bytes);
        ++at;
    }
    return out;
}

// UTF-8 needs no character walk, as its multi-byte sequences hold no ASCII bytes; an '&' that
// starts no reference is copied and the search resumes one byte after it.
std::string decodeCharacterReferencesUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t amp = utf8.find('&', at);
        out.append(utf8.substr(at, amp - at));
        if (amp == std::string_view::npos) {
            break;
        }
        if (auto reference = referenceAt(utf8, amp)) {
            out += reference->first;
            at = amp + reference->second;
        } else {
            out += '&';
            at = amp + 1;
        }
    }
    return out;
}

}  // namespace corvinel::markup
