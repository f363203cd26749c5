#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/shortcut.h"

namespace corvinel::core {

// A command as the keyboard sees it: its current shortcut and whether it is enabled.
struct CommandKeyState {
    CommandId id;
    Shortcut shortcut;
    bool enabled = false;
};

// The command a key press runs when several hold its shortcut: the first
// enabled one in command-list order (compile and the context-ID editor share
// F8). None when no enabled command holds it.
std::optional<std::size_t> firstEnabledCommandFor(std::span<const CommandKeyState> commands,
                                                  const Shortcut& pressed);

// Which editor tab is active.
enum class EditorTab { Edit = 0, Source = 1, Preview = 2 };

// What the editor workspace offers at this moment.
struct EditorCommandInputs {
    bool panelVisible = false;
    EditorTab activeTab = EditorTab::Edit;
    bool editBrowserHasDocument = false;
    bool canUndo = false;
    bool canRedo = false;
    bool canCopy = false;
    bool canCut = false;
    bool canPaste = false;
    bool canDelete = false;
    bool canSelectAll = false;
    bool findDialogExists = false;
};

struct CommandStateInputs {
    bool projectFileExists = false;
    // Whether the last build's output is there; none keeps the run command's state.
    std::optional<bool> runOutputPresent;
    // The run command's state now: the API test tool follows it.
    bool runEnabledNow = false;
    bool nodeSelected = false;
    EditorCommandInputs editor;
};

// One enabled state to set; commands not listed keep theirs.
struct CommandState {
    CommandId id;
    bool enabled = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// What the idle update sets: the commands', and the heading-style box SpHBox's
// (none: it keeps its state).
struct IdleStates {
    std::vector<CommandState> commands;
    std::optional<bool> headingBox;
};

// The idle update: the states every project- and editor-dependent command gets.
IdleStates commandStates(const CommandStateInputs& inputs);

// The tag group, disabled from the start until the editor offers a page.
std::span<const CommandId> tagCommands();

}  // namespace corvinel::core
