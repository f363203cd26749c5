#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvinel::pages {

// The value that one marker name expands to.
using MarkerValue = std::function<std::string(std::string_view name)>;

// Replaces every marker "<!--%" + name + "%-->" by valueOf(name). The name
// is everything up to the first following "%-->" (it may be empty or span
// lines). Inserted values are never scanned again; an opener without a
// closer stays as it is.
std::string expandMarkers(std::string_view text, const MarkerValue& valueOf);

}  // namespace corvinel::pages
