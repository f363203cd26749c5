/*
 * Tells whether a page or a template guarantees a <title> or <body> start tag, by scanning tags;
 * end tags never count.
 */
#include "pages/page_skeleton.h"

#include "markup/tags.h"
#include "pages/template_markers.h"

namespace corvinel::pages {

bool hasTitleOrBody(std::string_view page) {
    markup::TagScanner tags(page);
    while (const auto tag = tags.next()) {
        if (!tag->closing && (tag->is("title") || tag->is("body"))) {
            return true;
        }
    }
    return false;
}

bool templateGivesTitleOrBody(std::string_view header) {
    const auto marker = findMarker(header);
    // Without a marker the whole header is scanned.
    return hasTitleOrBody(header.substr(0, marker ? marker->begin : header.size()));
}

}  // namespace corvinel::pages
