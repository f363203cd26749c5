/*
 * Maps the standard edit commands to the browser engine's command names, and says whether a name
 * is one of the formatting commands. A name is a formatting command if it is in either of two
 * fixed tables: the value commands or the other formatting commands. Both lookups go through
 * containsName, which compares with text::equalsIgnoreCase, so "bold" and "BOLD" both match
 * "Bold".
 */
#include "editor/edit_commands.h"

#include <algorithm>
#include <array>

#include "text/sjis.h"

namespace corvinel::editor {

namespace {

// isFormatCommand also accepts these names, so they are not repeated in the table below.
constexpr std::array<std::string_view, 4> kValueCommands = {"FontName", "FontSize", "ForeColor",
                                                            "BackColor"};

// The formatting commands whose value is not asked. This table and the value table together are
// everything isFormatCommand accepts.
constexpr std::array<std::string_view, 17> kOtherFormatCommands = {"Bold",
                                                                   "Italic",
                                                                   "Underline",
                                                                   "StrikeThrough",
                                                                   "InsertUnorderedList",
                                                                   "InsertOrderedList",
                                                                   "JustifyLeft",
                                                                   "JustifyCenter",
                                                                   "JustifyRight",
                                                                   "Indent",
                                                                   "Outdent",
                                                                   "removeformat",
                                                                   "CreateLink",
                                                                   "Unlink",
                                                                   "InsertImage",
                                                                   "InsertHorizontalRule",
                                                                   "CreateBookmark"};

// A linear scan over a short fixed table. It is true as soon as one known name matches, ignoring
// case.
template <std::size_t N>
bool containsName(const std::array<std::string_view, N>& names, std::string_view name) noexcept {
    return std::ranges::any_of(
        names, [name](std::string_view known) { return text::equalsIgnoreCase(known, name); });
}

}  // namespace

// Each enumerator has its own case. A value outside the enumeration, such as
// static_cast<EditCommand>(14), matches no case and falls through to the empty view below.
std::string_view engineCommandName(EditCommand command) noexcept {
    switch (command) {
        case EditCommand::Cut:
            return "cut";
        case EditCommand::Copy:
            return "copy";
        case EditCommand::Paste:
            return "paste";
        case EditCommand::Undo:
            return "undo";
        case EditCommand::Redo:
            return "redo";
        case EditCommand::SelectAll:
            return "selectAll";
        case EditCommand::Delete:
            return "delete";
    }
    return {};
}

// The larger table is tried first, then the value table through isValueCommand.
bool isFormatCommand(std::string_view name) noexcept {
    return containsName(kOtherFormatCommands, name) || isValueCommand(name);
}

bool isValueCommand(std::string_view name) noexcept {
    return containsName(kValueCommands, name);
}

}  // namespace corvinel::editor
