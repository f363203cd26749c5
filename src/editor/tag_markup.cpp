/*
 * Builds the source pane's markup for the tag menu commands, and the edit pane's engine arguments
 * for the same dialog choices. The formatting commands come from one fixed table that
 * formatCommands exposes as a span. The other builders splice the dialog texts into markup with
 * concat, without escaping them. Link targets come either from a topic file's page name or from a
 * picked file resolved inside the project folder.
 */
#include "editor/tag_markup.h"

#include <array>
#include <cstdio>

#include "pages/page_name.h"
#include "text/contained_path.h"
#include "text/numbers.h"
#include "text/stored_name.h"

namespace corvinel::editor {

namespace {

using enum core::CommandId;

// Outdent and removeformat have no source markup, so they act on the edit pane only. The rule's
// keepsSelection false drops the selected text.
constexpr std::array kFormatCommands = {
    FormatCommand{aaBold, "Bold", "<b>", "</b>"},
    FormatCommand{aaItalic, "Italic", "<i>", "</i>"},
    FormatCommand{aaUnderLine, "Underline", "<u>", "</u>"},
    FormatCommand{aaStrikOut, "StrikeThrough", "<s>", "</s>"},
    FormatCommand{aaList, "InsertUnorderedList", "<ul><li>", "</li></ul>"},
    FormatCommand{aaNumList, "InsertOrderedList", "<ol><li>", "</li></ol>"},
    FormatCommand{aaIndent, "Indent", "<blockquote>", "</blockquote>"},
    FormatCommand{aaLeftYose, "JustifyLeft", "<div align=\"left\">", "</div>"},
    FormatCommand{aaCenterYose, "JustifyCenter", "<div align=\"center\">", "</div>"},
    FormatCommand{aaRightYose, "JustifyRight", "<div align=\"right\">", "</div>"},
    FormatCommand{aaLine, "InsertHorizontalRule", "<hr>", "", false},
    FormatCommand{aaUnIndent, "Outdent", std::nullopt, ""},
    FormatCommand{aaDeleteFormat, "removeformat", std::nullopt, ""},
};

std::string concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

// The fallback covers any text that parseInteger rejects, including an empty field.
int integerOr(std::string_view field, int fallback) {
    return text::parseInteger(field).value_or(fallback);
}

}  // namespace

std::span<const FormatCommand> formatCommands() noexcept {
    return kFormatCommands;
}

// For example, Bold around "x" gives "<b>x</b>", the rule gives "<hr>", and Outdent gives an empty
// text.
std::string sourceFormatMarkup(const FormatCommand& command, std::string_view selection) {
    const std::string_view before = command.sourceBefore.value_or("");
    return concat({before, command.keepsSelection ? selection : "", command.sourceAfter});
}

std::string sourceLinkMarkup(std::string_view target, std::string_view selection) {
    return concat({"<a href=\"", target, "\">", selection, "</a>"});
}

std::string sourceImageMarkup(std::string_view target, std::string_view selection) {
    return concat({"<img src=\"", target, "\">", selection});
}

std::string sourceBookmarkMarkup(std::string_view name, std::string_view selection) {
    return concat({"<a name=\"", name, "\">", selection, "</a>"});
}

// The attributes come in a fixed order: face, size, color, background. Both colours get a '#' in
// front. A choice with all four texts empty gives "<font>" followed by the selection and
// "</font>".
std::string sourceFontMarkup(const FontChoice& font, std::string_view selection) {
    std::string tag = "<font";
    if (!font.face.empty()) {
        tag += concat({" face=\"", font.face, "\""});
    }
    if (!font.size.empty()) {
        tag += concat({" size=\"", font.size, "\""});
    }
    if (!font.color.empty()) {
        tag += concat({" color=\"#", font.color, "\""});
    }
    if (!font.backColor.empty()) {
        tag += concat({" style=\"BACKGROUND-COLOR: #", font.backColor, "\""});
    }
    return concat({tag, ">", selection, "</font>"});
}

// The pairs refer to font's strings; emplace_back copies each non-empty value into the result, in
// the order FontName, FontSize, ForeColor, BackColor.
std::vector<std::pair<std::string_view, std::string>> engineFontCommands(const FontChoice& font) {
    std::vector<std::pair<std::string_view, std::string>> commands;
    for (const auto& [name, value] :
         {std::pair<std::string_view, const std::string&>{"FontName", font.face},
          {"FontSize", font.size},
          {"ForeColor", font.color},
          {"BackColor", font.backColor}}) {
        if (!value.empty()) {
            commands.emplace_back(name, value);
        }
    }
    return commands;
}

// Each component is masked to 0 to 255, so the result is always six digits: 255,0,0 gives
// "FF0000", and 256 gives "00" for its component. The seven-char buffer holds six digits and the
// terminator.
std::string colorHex(int red, int green, int blue) {
    std::array<char, 7> digits{};
    std::snprintf(digits.data(), digits.size(), "%02X%02X%02X", red & 0xFF, green & 0xFF,
                  blue & 0xFF);
    return digits.data();
}

// The border is inserted as typed. Rows or columns that are no number fall back to 0, and a count
// of 0 or less runs no loop.
std::string sourceTableMarkup(const TableFields& fields) {
    std::string markup = concat({"<table border=\"", fields.border, "\""});
    if (!fields.width.empty()) {
        markup += concat({" width=\"", fields.width, "\""});
    }
    markup += ">\r\n";
    const int rows = integerOr(fields.rows, 0);
    const int columns = integerOr(fields.columns, 0);
    for (int row = 0; row < rows; ++row) {
        markup += "<tr>\r\n";
        for (int column = 0; column < columns; ++column) {
            markup += "<td>&nbsp;</td>\r\n";
        }
        markup += "</tr>\r\n";
    }
    return markup + "</table>";
}

// The fallbacks 2, 3 and 0 apply to each field separately; the width passes on as typed.
TableArguments engineTableArguments(const TableFields& fields) {
    return {integerOr(fields.rows, 2), integerOr(fields.columns, 3), integerOr(fields.border, 0),
            fields.width};
}

// Any other item is used as the tag name as given: "H2" gives "<H2>" and "</H2>".
std::pair<std::string, std::string> headingMarkup(std::string_view item) {
    if (item == "標準") {
        return {"<P>", "</P>"};
    }
    return {concat({"<", item, ">"}), concat({"</", item, ">"})};
}

// The segments are joined with "/" and there is none before the first, so "a", "b" give "a/b".
std::string pageLinkTarget(std::string_view topicFileName) {
    const text::StoredName page(pages::pageNameOf(topicFileName));
    std::string target;
    for (const std::string_view segment : page.segments()) {
        target += target.empty() ? "" : "/";
        target += segment;
    }
    return target;
}

std::optional<std::string> projectLinkTarget(const std::filesystem::path& projectFolder,
                                             const std::filesystem::path& file) {
    // A FileError from resolving is treated like a file outside the folder.
    try {
        // The folder's own rule for what stays inside it, links followed.
        const std::filesystem::path target = text::ContainingFolder(projectFolder).resolve(file);
        // The folder is taken with its links followed, as resolve does for the target, so the two
        // paths compare alike.
        const std::filesystem::path relative =
            target.lexically_relative(text::followLinks(projectFolder));
        if (relative.empty() || relative == ".") {
            return std::nullopt;  // the folder itself
        }
        return relative.generic_string();
    } catch (const text::FileError&) {
        return std::nullopt;
    }
}

}  // namespace corvinel::editor
