#include "translator/page_template.h"

#include <algorithm>
#include <stdexcept>

#include "text/sjis.h"
#include "translator/resources.h"

namespace corvinel::translator {

namespace {

// The first occurrence of the marker at or after from that starts on a
// character boundary, letters compared without regard to case.
std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from) {
    const text::SjisCharacters::Iterator end(text, text.size());
    for (text::SjisCharacters::Iterator at(text, std::min(from, text.size())); at != end; ++at) {
        const std::size_t i = (*at).offset;
        if (i + marker.size() > text.size()) {
            break;
        }
        if (text::equalsIgnoreCase(text.substr(i, marker.size()), marker)) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string loadTemplate(std::string_view resourceName) {
    const auto bytes = findResource(resourceName);
    if (!bytes) {
        throw std::logic_error("missing resource " + std::string(resourceName));
    }
    return std::string(*bytes);
}

void writeTemplate(std::string_view templateText, std::initializer_list<TemplateMarker> markers,
                   PageOutput& out) {
    std::size_t done = 0;
    for (;;) {
        // The leftmost marker comes next; at one place the first listed wins.
        std::size_t next = std::string_view::npos;
        const TemplateMarker* found = nullptr;
        for (const TemplateMarker& marker : markers) {
            const std::size_t at = findMarker(templateText, marker.marker, done);
            if (at < next) {
                next = at;
                found = &marker;
            }
        }
        out.write(templateText.substr(done, next - done));
        if (found == nullptr) {
            return;
        }
        found->write(out);
        done = next + found->marker.size();
    }
}

}  // namespace corvinel::translator
