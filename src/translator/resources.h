#pragma once

#include <optional>
#include <string_view>

namespace corvinel::translator {

// The bytes the program carries under a resource name: the pictures
// "IDR_GIF1" … "IDR_GIF53" and the page templates "HTMLITEM", "HTMLINDEX",
// "HTMLKEYWORD" (Shift_JIS, CR LF). None for an unknown name.
std::optional<std::string_view> findResource(std::string_view name) noexcept;

}  // namespace corvinel::translator
