#include "outputs/markup_escape.h"

namespace corvinel::outputs {

namespace {

// The four replacements in the order "&", "<", ">", '"'.
std::string escape(std::string_view value, const std::string_view (&entities)[4]) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case '&':
                out += entities[0];
                break;
            case '<':
                out += entities[1];
                break;
            case '>':
                out += entities[2];
                break;
            case '"':
                out += entities[3];
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string escapeMarkup(std::string_view value) {
    static constexpr std::string_view named[4] = {"&amp;", "&lt;", "&gt;", "&quot;"};
    return escape(value, named);
}

std::string escapeNumerically(std::string_view value) {
    static constexpr std::string_view numeric[4] = {"&#38;", "&#60;", "&#62;", "&#34;"};
    return escape(value, numeric);
}

}  // namespace corvinel::outputs
