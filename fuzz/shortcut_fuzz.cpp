// Shortcut text: whatever parses formats to text that parses to the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/shortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel::core;
    const Shortcut parsed = parseShortcut({reinterpret_cast<const char*>(data), size});
    if (parseShortcut(formatShortcut(parsed)) != parsed) {
        std::abort();
    }
    return 0;
}
