#include "translator/page_template.h"

#include <stdexcept>

#include "text/sjis.h"
#include "translator/resources.h"

namespace corvinel::translator {

namespace {

char lowerAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool markerAt(std::string_view text, std::size_t position, std::string_view marker) noexcept {
    if (text.size() - position < marker.size()) {
        return false;
    }
    for (std::size_t i = 0; i < marker.size(); ++i) {
        if (lowerAscii(text[position + i]) != lowerAscii(marker[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string loadTemplate(std::string_view resourceName) {
    const auto bytes = findResource(resourceName);
    if (!bytes) {
        throw std::logic_error("missing resource " + std::string(resourceName));
    }
    return std::string(*bytes);
}

void replaceMarker(std::string& text, std::string_view marker, std::string_view replacement) {
    std::string result;
    result.reserve(text.size() + replacement.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Matches start on character boundaries only: a trail byte is never
        // taken for the start of a marker.
        if (markerAt(text, i, marker)) {
            result += replacement;
            i += marker.size();
            continue;
        }
        const std::size_t width =
            (text::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
        result.append(text, i, width);
        i += width;
    }
    text = std::move(result);
}

void replaceMarker(std::string& text, std::string_view marker, const text::Lines& lines) {
    replaceMarker(text, marker, text::joinLines(lines));
}

}  // namespace corvinel::translator
