#include "pages/template_markers.h"

namespace corvinel::pages {

namespace {

constexpr std::string_view kOpener = "<!--%";
constexpr std::string_view kCloser = "%-->";

}  // namespace

// Every byte of the opener and closer lies below 0x40, so no Shift_JIS trail
// byte can fake one: a plain byte search is safe.
std::string expandMarkers(std::string_view text, const MarkerValue& valueOf) {
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    for (;;) {
        const std::size_t open = text.find(kOpener, done);
        if (open == std::string_view::npos) {
            break;
        }
        // The closer's "%" may be the opener's own: "<!--%-->" has the empty name.
        const std::size_t close = text.find(kCloser, open + kOpener.size() - 1);
        if (close == std::string_view::npos) {
            break;  // no later opener can find a closer either
        }
        const std::size_t nameStart = open + kOpener.size();
        const std::string_view name =
            close > nameStart ? text.substr(nameStart, close - nameStart) : std::string_view{};
        out.append(text.substr(done, open - done));
        out.append(valueOf(name));
        done = close + kCloser.size();
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace corvinel::pages
