#pragma once

#include <string_view>

namespace corvinel::pages {

// Whether a page has a <title> or a <body> start tag, in any letter case
// (comments and script content aside). The HTML Help compiler's full-text
// index takes a page's words from those two elements only: a page with
// neither is never found by a search, and when no page gives the index a
// word the compiler dies after writing the .chm.
bool hasTitleOrBody(std::string_view page);

}  // namespace corvinel::pages
