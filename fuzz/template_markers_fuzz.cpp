// Any text: markers come in order inside the text, each is its opener, name
// and closer, no marker hides in the text between them, and an expansion
// replaces exactly those markers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pages/template_markers.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// "<!--%-->" shares one "%" between opener and closer.
bool isWrittenAs(std::string_view written, std::string_view name) {
    return written == "<!--%" + std::string(name) + "%-->" ||
           (name.empty() && written == "<!--%-->");
}

std::string bracketed(std::string_view name) {
    return "[" + std::string(name) + "]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel::pages;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string expanded;
    std::size_t from = 0;
    while (const auto marker = findMarker(text, from)) {
        require(marker->begin >= from && marker->end <= text.size());
        require(isWrittenAs(text.substr(marker->begin, marker->end - marker->begin), marker->name));
        const std::string_view between = text.substr(from, marker->begin - from);
        require(!findMarker(between));
        expanded.append(between).append(bracketed(marker->name));
        from = marker->end;
    }
    expanded.append(text.substr(from));
    require(expandMarkers(text, bracketed) == expanded);
    return 0;
}
