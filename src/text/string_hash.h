#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace corvinel::text {

// For unordered containers keyed by std::string; transparent, so a
// string_view looks a key up without a copy.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace corvinel::text
