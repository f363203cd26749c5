#pragma once

#include <QIcon>

#include "core/commands.h"

namespace corvinel::app {

// The command's picture (a freedesktop name) from the Adwaita theme (Debian
// adwaita-icon-theme); a command without one gets a null icon.
QIcon commandIcon(const core::CommandInfo& command);

}  // namespace corvinel::app
