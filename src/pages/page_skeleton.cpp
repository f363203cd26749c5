#include "pages/page_skeleton.h"

#include "markup/tags.h"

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

}  // namespace corvinel::pages
