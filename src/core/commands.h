#pragma once

#include <span>
#include <string>

#include "core/shortcut.h"

namespace corvinel::text {
class IniFile;
}

namespace corvinel::core {

// A command of the main window with a caption: its action name, category,
// caption (UTF-8, as shown) and default shortcut text.
struct CommandInfo {
    const char* name;
    const char* category;
    const char* caption;
    const char* defaultShortcut;
};

// Every captioned command of the main window, in command-list order.
std::span<const CommandInfo> mainWindowCommands();

// The key of a command in "HotKey" and "Gesture": category + "-" + caption,
// as the Shift_JIS bytes stored in "Setting.ini".
std::string commandKey(const CommandInfo& command);

// The shortcut "HotKey" gives the command: a missing key keeps current, an
// empty value or text that does not parse gives none.
Shortcut configuredShortcut(const text::IniFile& settings, const CommandInfo& command,
                            const Shortcut& current);

// The command's gesture text in "Gesture" (Shift_JIS), empty when missing.
std::string configuredGesture(const text::IniFile& settings, const CommandInfo& command);

}  // namespace corvinel::core
