#pragma once

#include <QKeySequence>

#include "core/shortcut.h"

namespace corvinel::app {

// The key sequence Qt binds for a shortcut of the settings' text form
// ("Shift+Ctrl+N", "PgDn", "BkSp"); none gives an empty sequence.
QKeySequence toKeySequence(const core::Shortcut& shortcut);

}  // namespace corvinel::app
