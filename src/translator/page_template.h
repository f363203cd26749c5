#pragma once

#include <string>
#include <string_view>

#include "text/lines.h"

namespace corvinel::translator {

// The bytes of a template resource ("HTMLITEM", "HTMLINDEX", "HTMLKEYWORD").
std::string loadTemplate(std::string_view resourceName);

// Replaces every occurrence of the ASCII marker, letters compared without
// regard to case, by the replacement.
void replaceMarker(std::string& text, std::string_view marker, std::string_view replacement);

// As replaceMarker, inserting the lines each ended by CR LF.
void replaceMarker(std::string& text, std::string_view marker, const text::Lines& lines);

}  // namespace corvinel::translator
