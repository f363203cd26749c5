#pragma once

#include <string_view>

namespace corvinel::editor {

// The standard edit commands, numbered as the settings and gestures know them.
enum class EditCommand {
    Cut = 11,
    Copy = 12,
    Paste = 13,
    Undo = 15,
    Redo = 16,
    SelectAll = 17,
    Delete = 33,
};

// The browser engine's name for a standard edit command ("undo", "selectAll").
std::string_view engineCommandName(EditCommand command) noexcept;

// The formatting commands the edit pane runs by name on the selection
// ("Bold", "CreateLink", "CreateBookmark", ...), compared without regard to case
// as the engine does.
bool isFormatCommand(std::string_view name) noexcept;

// The formatting commands whose current value can be asked ("FontName", "ForeColor", ...).
bool isValueCommand(std::string_view name) noexcept;

}  // namespace corvinel::editor
