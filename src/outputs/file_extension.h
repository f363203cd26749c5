#pragma once

#include <string>
#include <string_view>

namespace corvinel::outputs {

// The text from the last "." of a file name on, lower-cased, as Windows
// names an extension (".tag" is the whole name's extension); empty without a dot.
std::string lowerExtension(std::string_view fileName);

}  // namespace corvinel::outputs
