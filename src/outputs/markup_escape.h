#pragma once

#include <string>
#include <string_view>

namespace corvinel::outputs {

// A stored value made safe inside markup, in an attribute or as element
// text: "&", "<", ">" and '"' become entities. All four bytes lie below 0x40,
// so no Shift_JIS trail byte is touched.
std::string escapeMarkup(std::string_view value);

}  // namespace corvinel::outputs
