/*
 * Translates between Qt key codes and the settings' shortcut text form in both directions.
 * shortcutOfKeyPress names the key through kKeyNames and falls back to Qt's portable text.
 * toKeySequence rebuilds Qt portable text from a Shortcut, renaming keys through kQtKeyNames
 * first. Shift, Ctrl and Alt are the only modifiers kept.
 */
#include "core/ui/shortcut_keys.h"

#include <array>
#include <string_view>
#include <utility>

namespace corvinel::core::ui {

namespace {

// Names of the settings' form that Qt spells otherwise.
constexpr std::array<std::pair<std::string_view, const char*>, 5> kQtKeyNames = {{
    {"BkSp", "Backspace"},
    {"Enter", "Return"},
    {"PgDn", "PgDown"},
    {"Ins", "Ins"},
    {"Del", "Del"},
}};

// Names absent from the table pass through unchanged, such as "F5" or "A".
QString qtKeyName(const std::string& key) {
    for (const auto& [name, qtName] : kQtKeyNames) {
        if (key == name) {
            return QString::fromLatin1(qtName);
        }
    }
    return QString::fromStdString(key);
}

// Keys the settings' form names in its own way; letters, digits and F1 to
// F24 are spelled alike by Qt.
constexpr std::array<std::pair<int, const char*>, 16> kKeyNames = {{
    {Qt::Key_Backspace, "BkSp"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Escape, "Esc"},
    {Qt::Key_Space, "Space"},
    {Qt::Key_PageUp, "PgUp"},
    {Qt::Key_PageDown, "PgDn"},
    {Qt::Key_End, "End"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Insert, "Ins"},
    {Qt::Key_Delete, "Del"},
}};

// Key_unknown and 0 join the modifiers, so a press without a usable key records nothing.
bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_unknown || key == 0;
}

}  // namespace

Shortcut shortcutOfKeyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (isModifierKey(key)) {
        return {};
    }
    Shortcut shortcut{modifiers.testFlag(Qt::ShiftModifier),
                      modifiers.testFlag(Qt::ControlModifier),
                      modifiers.testFlag(Qt::AltModifier),
                      {}};
    // Both Return and keypad Enter record as "Enter", which toKeySequence turns back into Return.
    for (const auto& [qtKey, name] : kKeyNames) {
        if (key == qtKey) {
            shortcut.key = name;
            return shortcut;
        }
    }
    shortcut.key = QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
    return shortcut;
}

QKeySequence toKeySequence(const Shortcut& shortcut) {
    if (shortcut.isNone()) {
        return {};
    }
    QString text;
    // Modifiers are written in Ctrl, Alt, Shift order whatever the stored form, so Shift and Ctrl
    // with key "N" give "Ctrl+Shift+N".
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

}  // namespace corvinel::core::ui
