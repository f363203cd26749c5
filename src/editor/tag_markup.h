#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/commands.h"

namespace corvinel::editor {

// The tag menu's commands on the two editable panes. The edit pane asks the
// browser engine by command name; the source pane replaces its selection by
// markup of its own. Texts here are the panes' text (UTF-8), not stored text.

// A formatting command: the engine's command name, and the source pane's
// markup around the selection (none: the command acts on the edit pane only).
struct FormatCommand {
    core::CommandId id;
    std::string_view engineCommand;
    std::optional<std::string_view> sourceBefore;
    std::string_view sourceAfter;
    bool keepsSelection = true;  // false: the markup replaces the selected text
};

// Bold to right alignment, the rule, outdent and remove-format, in menu order.
std::span<const FormatCommand> formatCommands() noexcept;

// What a formatting command puts in place of the source pane's selection.
std::string sourceFormatMarkup(const FormatCommand& command, std::string_view selection);

std::string sourceLinkMarkup(std::string_view target, std::string_view selection);
// The picture goes before the selected text, which stays.
std::string sourceImageMarkup(std::string_view target, std::string_view selection);
std::string sourceBookmarkMarkup(std::string_view name, std::string_view selection);

// The font dialog's four texts; empty ones are left out.
struct FontChoice {
    std::string face;
    std::string size;
    std::string color;  // six hexadecimal digits without "#"
    std::string backColor;
};
std::string sourceFontMarkup(const FontChoice& font, std::string_view selection);
// The engine commands that give the edit pane the same font, in their order.
std::vector<std::pair<std::string_view, std::string>> engineFontCommands(const FontChoice& font);
// RGB as the colour boxes hold it: "FF0000" for pure red.
std::string colorHex(int red, int green, int blue);

// The table dialog's four fields as typed.
struct TableFields {
    std::string rows = "2";
    std::string columns = "3";
    std::string border = "1";
    std::string width;
};
// The source pane's table: the border as typed, no rows or cells for a
// field that is no number; the selected text is dropped.
std::string sourceTableMarkup(const TableFields& fields);
// The edit pane's table: 2 rows, 3 columns and border 0 for fields that are
// no number.
struct TableArguments {
    int rows;
    int columns;
    int border;
    std::string width;
    friend bool operator==(const TableArguments&, const TableArguments&) = default;
};
TableArguments engineTableArguments(const TableFields& fields);

// The paragraph-style box's item as the block markup around the selection:
// "標準" is a paragraph, "H1" to "H6" headings.
std::pair<std::string, std::string> headingMarkup(std::string_view item);

// The page of a topic file as a link target: ".htm", "/" between folders
// (Shift_JIS bytes, as the file name).
std::string pageLinkTarget(std::string_view topicFileName);

// A file an author picked for a link or a picture, as the target the page
// uses: relative to the project folder, with "/". None for a file outside the
// project folder, which the published help would not carry.
std::optional<std::string> projectLinkTarget(const std::filesystem::path& projectFolder,
                                             const std::filesystem::path& file);

}  // namespace corvinel::editor
