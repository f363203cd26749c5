#include "pages/template_markers.h"

namespace corvinel::pages {

namespace {

constexpr std::string_view kOpener = "<!--%";
constexpr std::string_view kCloser = "%-->";

}  // namespace

// Every byte of the opener and closer lies below 0x40, so no Shift_JIS trail
// byte can fake one: a plain byte search is safe. An opener without a closer
// ends the search, as no later opener can find one either.
std::optional<Marker> findMarker(std::string_view text, std::size_t from) {
    const std::size_t open = text.find(kOpener, from);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t nameStart = open + kOpener.size();
    const std::size_t close = text.find(kCloser, nameStart - 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name =
        close > nameStart ? text.substr(nameStart, close - nameStart) : std::string_view{};
    return Marker{open, close + kCloser.size(), name};
}

std::string expandMarkers(std::string_view text, const MarkerValue& valueOf) {
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    while (const auto marker = findMarker(text, done)) {
        out.append(text.substr(done, marker->begin - done));
        out.append(valueOf(marker->name));
        done = marker->end;
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace corvinel::pages
