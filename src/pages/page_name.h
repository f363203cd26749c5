#pragma once

#include <string>
#include <string_view>

namespace corvinel::pages {

// The page of a node: its topic file name with the last extension replaced
// by ".htm" ("{stamp}.db" gives "{stamp}.htm"), Shift_JIS bytes.
std::string pageNameOf(std::string_view fileName);

}  // namespace corvinel::pages
