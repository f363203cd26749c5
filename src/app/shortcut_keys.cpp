/*
 * Turns a settings shortcut into a Qt key sequence. The modifiers are spelled first, then the key
 * name, which is mapped where Qt spells it otherwise, and the text is parsed as portable text.
 */
#include "app/shortcut_keys.h"

#include <array>
#include <string_view>
#include <utility>

namespace corvinel::app {

namespace {

// Names of the settings' form that Qt spells otherwise.
constexpr std::array<std::pair<std::string_view, const char*>, 5> kQtKeyNames = {{
    {"BkSp", "Backspace"},
    {"Enter", "Return"},
    {"PgDn", "PgDown"},
    {"Ins", "Ins"},
    {"Del", "Del"},
}};

// Names missing from the table pass through unchanged, e.g. "F1".
QString qtKeyName(const std::string& key) {
    for (const auto& [name, qtName] : kQtKeyNames) {
        if (key == name) {
            return QString::fromLatin1(qtName);
        }
    }
    return QString::fromStdString(key);
}

}  // namespace

QKeySequence toKeySequence(const core::Shortcut& shortcut) {
    if (shortcut.isNone()) {
        return {};
    }
    // Modifiers always go in the order Ctrl, Alt, Shift: ctrl and shift with key "BkSp" give
    // "Ctrl+Shift+Backspace".
    QString text;
    if (shortcut.ctrl) {
        text += QStringLiteral("Ctrl+");
    }
    if (shortcut.alt) {
        text += QStringLiteral("Alt+");
    }
    if (shortcut.shift) {
        text += QStringLiteral("Shift+");
    }
    text += qtKeyName(shortcut.key);
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

}  // namespace corvinel::app
