/*
 * Escapes the four markup characters in two styles through one loop. appendEscaped takes a table
 * of four replacements, indexed in the order its switch assigns. The public functions pass either
 * the named or the numeric table, and the string-returning forms wrap the appending ones.
 */
#include "outputs/markup_escape.h"

#include <algorithm>

namespace corvinel::outputs {

namespace {

// The four replacements in the order "&", "<", ">", '"'.
void appendEscaped(std::string& out, std::string_view value,
                   const std::string_view (&entities)[4]) {
    // Most values hold none of the four: one scan, one append.
    if (std::none_of(value.begin(), value.end(),
                     [](char c) { return c == '&' || c == '<' || c == '>' || c == '"'; })) {
        out.append(value);
        return;
    }
    // done marks the first byte not yet copied. For "a<b": at i 1, "a" and then "&lt;" are
    // appended and done becomes 2; the tail "b" is appended after the loop.
    std::size_t done = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::size_t entity = 4;
        switch (value[i]) {
            case '&':
                entity = 0;
                break;
            case '<':
                entity = 1;
                break;
            case '>':
                entity = 2;
                break;
            case '"':
                entity = 3;
                break;
            default:
                continue;
        }
        out.append(value.substr(done, i - done));
        out.append(entities[entity]);
        done = i + 1;
    }
    out.append(value.substr(done));
}

// The entry order must match the indexes the switch assigns.
constexpr std::string_view kNamed[4] = {"&amp;", "&lt;", "&gt;", "&quot;"};
constexpr std::string_view kNumeric[4] = {"&#38;", "&#60;", "&#62;", "&#34;"};

}  // namespace

void appendEscapedMarkup(std::string& out, std::string_view value) {
    appendEscaped(out, value, kNamed);
}

void appendEscapedNumerically(std::string& out, std::string_view value) {
    appendEscaped(out, value, kNumeric);
}

std::string escapeMarkup(std::string_view value) {
    std::string out;
    appendEscapedMarkup(out, value);
    return out;
}

std::string escapeNumerically(std::string_view value) {
    std::string out;
    appendEscapedNumerically(out, value);
    return out;
}

}  // namespace corvinel::outputs
