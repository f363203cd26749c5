#pragma once

#include <optional>
#include <string_view>

namespace corvinel::translator {

// The bytes the program carries under a resource name: the pictures
// "IDR_GIF1" … "IDR_GIF53", the page templates "HTMLITEM", "HTMLINDEX",
// "HTMLKEYWORD" and the search page "HTMLSEARCH" (Shift_JIS, CR LF), and the
// search page's script "SEARCHSCRIPT" (ASCII). None for an unknown name.
std::optional<std::string_view> findResource(std::string_view name) noexcept;

}  // namespace corvinel::translator
