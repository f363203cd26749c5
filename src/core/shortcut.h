#pragma once

#include <string>
#include <string_view>

namespace corvinel::core {

// A keyboard shortcut as its text form names it: modifiers and a key name
// ("N", "F11", "Enter"). No key means no shortcut.
struct Shortcut {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    std::string key;

    bool isNone() const noexcept { return key.empty(); }
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// "Shift+", "Ctrl+", "Alt+" in that order, then the key's name; "" for none.
std::string formatShortcut(const Shortcut& shortcut);

// Modifiers in any order and letter case; text that does not parse is none.
Shortcut parseShortcut(std::string_view text);

}  // namespace corvinel::core
