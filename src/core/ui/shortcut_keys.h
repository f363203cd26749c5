#pragma once

#include <QKeySequence>
#include <Qt>

#include "core/shortcut.h"

namespace corvinel::core::ui {

// The key sequence Qt binds for a shortcut of the settings' text form
// ("Shift+Ctrl+N", "PgDn", "BkSp"); none gives an empty sequence.
QKeySequence toKeySequence(const Shortcut& shortcut);

// The shortcut a key press records: modifiers and the key's name in the
// settings' form; none for a press of a modifier alone.
Shortcut shortcutOfKeyPress(int key, Qt::KeyboardModifiers modifiers);

}  // namespace corvinel::core::ui
