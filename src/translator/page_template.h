#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "translator/page_output.h"

namespace corvinel::translator {

// The bytes of a template resource ("HTMLITEM", "HTMLINDEX", "HTMLKEYWORD").
std::string loadTemplate(std::string_view resourceName);

// An ASCII marker of a template and what takes its place.
struct TemplateMarker {
    std::string_view marker;
    std::function<void(PageOutput&)> write;
};

// Writes the template with every occurrence of each marker, letters compared
// without regard to case, replaced by what the marker's writer writes.
void writeTemplate(std::string_view templateText, std::initializer_list<TemplateMarker> markers,
                   PageOutput& out);

}  // namespace corvinel::translator
