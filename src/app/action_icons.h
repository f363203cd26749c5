#pragma once

#include <QIcon>
#include <string_view>

namespace corvinel::app {

// The picture of a command from the Adwaita theme (Debian
// adwaita-icon-theme); a command without one gets a null icon.
QIcon commandIcon(std::string_view commandName);

}  // namespace corvinel::app
