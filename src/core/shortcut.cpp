/*
 * Converts keyboard shortcuts between text such as "Shift+Ctrl+F11" and Shortcut values. Parsing
 * removes the Shift+, Ctrl+ and Alt+ prefixes in any order and case, each at most once, then maps
 * the rest to a canonical key name. An unknown key gives the empty Shortcut and drops the
 * modifiers too. Formatting writes the modifiers in a fixed order, so "alt+ctrl+n" comes back as
 * "Ctrl+Alt+N".
 */
#include "core/shortcut.h"

#include <array>

#include "text/sjis.h"

namespace corvinel::core {

namespace {

// Keys known by name besides letters, digits and F1 to F24.
constexpr std::array<std::string_view, 31> kNamedKeys = {
    "BkSp",     "Tab",        "Enter",   "Esc",         "Space", "PgUp", "PgDn", "End",
    "Home",     "Left",       "Up",      "Right",       "Down",  "Ins",  "Del",  "Pause",
    "CapsLock", "ScrollLock", "NumLock", "PrintScreen", "Menu",  ";",    "=",    ",",
    "-",        ".",          "/",       "`",           "[",     "\\",   "]",
};

bool isFunctionKey(std::string_view name) {
    // Only F followed by one or two characters can qualify, so "F123" fails here.
    if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) {
        return false;
    }
    int number = 0;
    for (const char c : name.substr(1)) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    // A leading zero is refused, so "F0" and "F01" fail. "F25" is out of range. "f5" passes.
    return name[1] != '0' && number >= 1 && number <= 24;
}

// The canonical name of a key, or empty when no key has that name.
std::string canonicalKey(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') {
            return std::string(1, static_cast<char>(c - 'a' + 'A'));
        }
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return std::string(name);
        }
    }
    if (isFunctionKey(name)) {
        // A lowercase f becomes "F", and the digits stay as given.
        return "F" + std::string(name.substr(1));
    }
    // The comparison ignores case, and the table's spelling is returned: "pgup" becomes "PgUp".
    for (const auto known : kNamedKeys) {
        if (text::equalsIgnoreCase(known, name)) {
            return std::string(known);
        }
    }
    return {};
}

bool takeModifier(std::string_view& text, std::string_view prefix) {
    // The text must be strictly longer than the prefix, so "Ctrl+" alone is left as the key text,
    // finds no key and gives none.
    if (text.size() > prefix.size() &&
        text::equalsIgnoreCase(text.substr(0, prefix.size()), prefix)) {
        text.remove_prefix(prefix.size());
        return true;
    }
    return false;
}

}  // namespace

std::string formatShortcut(const Shortcut& shortcut) {
    if (shortcut.isNone()) {
        return {};
    }
    std::string text;
    if (shortcut.shift) {
        text += "Shift+";
    }
    if (shortcut.ctrl) {
        text += "Ctrl+";
    }
    if (shortcut.alt) {
        text += "Alt+";
    }
    return text + shortcut.key;
}

Shortcut parseShortcut(std::string_view text) {
    Shortcut shortcut;
    for (bool found = true; found;) {
        found = false;
        // Each modifier is taken once: in "Ctrl+Ctrl+N" the second "Ctrl+N" becomes the key text,
        // which names no key, so the whole result is none.
        if (!shortcut.shift && takeModifier(text, "Shift+")) {
            shortcut.shift = found = true;
        } else if (!shortcut.ctrl && takeModifier(text, "Ctrl+")) {
            shortcut.ctrl = found = true;
        } else if (!shortcut.alt && takeModifier(text, "Alt+")) {
            shortcut.alt = found = true;
        }
    }
    shortcut.key = canonicalKey(text);
    // Modifiers are dropped when there is no key, so every none equals Shortcut{}.
    return shortcut.isNone() ? Shortcut{} : shortcut;
}

}  // namespace corvinel::core
