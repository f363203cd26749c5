#pragma once

#include <string_view>

namespace corvinel::pages {

// Whether a page has a <title> or a <body> start tag, in any letter case
// (comments and script content aside). The HTML Help compiler's full-text
// index takes a page's words from those two elements only: a page with
// neither is never found by a search, and when no page gives the index a
// word the compiler dies after writing the .chm.
bool hasTitleOrBody(std::string_view page);

// Whether every page composed from a template that starts so has one: the
// text before its first marker comes first in every page unchanged, so a
// tag found there is found in each (no page need be composed to know it).
bool templateGivesTitleOrBody(std::string_view header);

}  // namespace corvinel::pages
