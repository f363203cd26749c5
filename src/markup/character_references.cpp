#include "markup/character_references.h"

#include <array>
#include <charconv>
#include <optional>

#include "text/sjis.h"

namespace corvinel::markup {

namespace {

// "&#x10FFFF;" is the longest reference worth reading.
constexpr std::size_t kLongestReference = 10;

struct NamedEntity {
    std::string_view name;
    char character;
};

constexpr std::array<NamedEntity, 5> kNamedEntities = {{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
}};

bool isCharacter(std::uint32_t codePoint) {
    return codePoint != 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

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

// The Shift_JIS bytes of "#NN" or "#xHH".
std::optional<std::string> numericReference(std::string_view body) {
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
    return text::utf8ToSjis(utf8Of(codePoint));
}

// What the reference between "&" and ";" stands for.
std::optional<std::string> referenceValue(std::string_view body) {
    if (!body.empty() && body.front() == '#') {
        return numericReference(body);
    }
    for (const NamedEntity& entity : kNamedEntities) {
        if (body == entity.name) {
            return std::string(1, entity.character);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string decodeCharacterReferences(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size());
    text::SjisCharacters::Iterator at(sjis, 0);
    const text::SjisCharacters::Iterator end(sjis, sjis.size());
    while (at != end) {
        const text::SjisCharacter character = *at;
        const std::size_t i = character.offset;
        if (character.single() == '&') {
            // A reference is ASCII up to the ";": a double-byte character
            // after the "&" never matches, so its trail byte is never read alone.
            const std::string_view rest = sjis.substr(i + 1, kLongestReference);
            const auto semicolon = rest.find(';');
            if (semicolon != std::string_view::npos) {
                if (const auto value = referenceValue(rest.substr(0, semicolon))) {
                    out += *value;
                    at = text::SjisCharacters::Iterator(sjis, i + semicolon + 2);
                    continue;
                }
            }
        }
        out.append(character.bytes);
        ++at;
    }
    return out;
}

}  // namespace corvinel::markup
