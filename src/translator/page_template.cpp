#include "translator/page_template.h"

#include <stdexcept>

#include "text/sjis.h"
#include "translator/resources.h"

namespace corvinel::translator {

std::string loadTemplate(std::string_view resourceName) {
    const auto bytes = findResource(resourceName);
    if (!bytes) {
        throw std::logic_error("missing resource " + std::string(resourceName));
    }
    return std::string(*bytes);
}

void replaceMarker(std::string& text, std::string_view marker, std::string_view replacement) {
    text = text::replaceIgnoringCase(text, marker, replacement);
}

void replaceMarker(std::string& text, std::string_view marker, const text::Lines& lines) {
    replaceMarker(text, marker, text::joinLines(lines));
}

}  // namespace corvinel::translator
