#include "editor/pane_text.h"

#include <array>
#include <utility>

#include "text/sjis.h"

namespace corvinel::editor {

namespace {

// The JIS table's character (UTF-8) and code page 932's for the same bytes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kJisToCp932 = {{
    {"\u301C", "\uFF5E"},  // 0x8160 wave dash
    {"\u2016", "\u2225"},  // 0x8161 double vertical line
    {"\u2212", "\uFF0D"},  // 0x817C minus sign
    {"\u00A2", "\uFFE0"},  // 0x8191 cent sign
    {"\u00A3", "\uFFE1"},  // 0x8192 pound sign
    {"\u00AC", "\uFFE2"},  // 0x81CA not sign
}};

// Every character of the JIS table above is two or three UTF-8 bytes
// starting with 0xC2 or 0xE2, so plain text passes without a lookup.
std::string withCp932Characters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        bool replaced = false;
        if (lead == 0xC2 || lead == 0xE2) {
            for (const auto& [jis, cp932] : kJisToCp932) {
                if (utf8.substr(i, jis.size()) == jis) {
                    out += cp932;
                    i += jis.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out += utf8[i];
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string paneTextToSjis(std::string_view utf8) {
    return text::utf8ToSjisMarkup(withCp932Characters(utf8)).sjis;
}

std::string withoutTrailingBlanks(std::string_view lines) {
    std::string trimmed;
    trimmed.reserve(lines.size());
    std::size_t blanksFrom = std::string::npos;  // where the current run of blanks starts
    for (const char c : lines) {
        if (c == ' ' || c == '\t') {
            if (blanksFrom == std::string::npos) {
                blanksFrom = trimmed.size();
            }
        } else if (c == '\r' || c == '\n') {
            if (blanksFrom != std::string::npos) {
                trimmed.resize(blanksFrom);
            }
        }
        if (c != ' ' && c != '\t') {
            blanksFrom = std::string::npos;
        }
        trimmed += c;
    }
    if (blanksFrom != std::string::npos) {
        trimmed.resize(blanksFrom);
    }
    return trimmed;
}

}  // namespace corvinel::editor
