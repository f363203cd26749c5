#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvinel::pages {

// One marker "<!--%" + name + "%-->" in a text, by byte offsets.
struct Marker {
    std::size_t begin = 0;  // the "<" of the opener
    std::size_t end = 0;    // just past the ">" of the closer
    std::string_view name;  // untrimmed; may be empty or span lines
};

// The first marker that starts at or after from, none when there is none.
// The name runs up to the first "%-->" whose "%" lies at or after the
// opener's own "%": "<!--%-->" has the empty name, and "<!--%a<!--%b%-->"
// is one marker named "a<!--%b". An opener without such a closer is text.
// Composition, import and check all read markers through this.
std::optional<Marker> findMarker(std::string_view text, std::size_t from = 0);

// The value that one marker name expands to.
using MarkerValue = std::function<std::string(std::string_view name)>;

// Replaces every marker by valueOf(name). Inserted values are never scanned
// again.
std::string expandMarkers(std::string_view text, const MarkerValue& valueOf);

}  // namespace corvinel::pages
