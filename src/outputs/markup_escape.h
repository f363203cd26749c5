#pragma once

#include <string>
#include <string_view>

namespace corvinel::outputs {

// A stored value made safe inside markup, in an attribute or as element
// text: "&", "<", ">" and '"' become entities. All four bytes lie below 0x40,
// so no Shift_JIS trail byte is touched.
std::string escapeMarkup(std::string_view value);
void appendEscapedMarkup(std::string& out, std::string_view value);

// The same with decimal character references ("&#38;"), for element text
// that the JavaHelp library reads: its parser knows no "&amp;" or "&lt;"
// there. (In attributes it is the other way round: named entities work and
// two character references in a row are misread.)
std::string escapeNumerically(std::string_view value);
void appendEscapedNumerically(std::string& out, std::string_view value);

}  // namespace corvinel::outputs
