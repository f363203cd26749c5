/*
 * Checks the markup helpers behind the formatting and insertion commands. Each FormatCommand holds
 * optional text to wrap around the source pane's selection and the name of the command the engine
 * runs in the edit pane. Other helpers build link, image, bookmark, heading, font and table
 * markup. pageLinkTarget and projectLinkTarget turn stored names and file paths into link targets.
 */
#include "editor/tag_markup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace corvinel::editor {
namespace {

using enum core::CommandId;

// Finds the command with this id in formatCommands(), comparing through the FormatCommand::id
// member.
const FormatCommand& command(core::CommandId id) {
    const auto commands = formatCommands();
    const auto found = std::ranges::find(commands, id, &FormatCommand::id);
    EXPECT_NE(found, commands.end());
    return *found;
}

TEST(TagMarkup, FormattingCommandsWrapTheSourceSelectionOrNameTheEngineCommand) {
    struct Case {
        core::CommandId id;
        std::string_view selection;
        std::string_view markup;
        std::string_view engine;
    };
    const Case cases[] = {
        {aaBold, "abc", "<b>abc</b>", "Bold"},
        {aaBold, "", "<b></b>", "Bold"},  // a bare caret
        {aaStrikOut, "x", "<s>x</s>", "StrikeThrough"},
        {aaNumList, "x", "<ol><li>x</li></ol>", "InsertOrderedList"},
        {aaCenterYose, "x", "<div align=\"center\">x</div>", "JustifyCenter"},
        {aaLine, "abc", "<hr>", "InsertHorizontalRule"},  // the selection is dropped
    };
    for (const Case& c : cases) {
        const FormatCommand& format = command(c.id);
        EXPECT_EQ(sourceFormatMarkup(format, c.selection), c.markup);
        EXPECT_EQ(format.engineCommand, c.engine);
    }
    // Unindent and delete-format have no source-pane markup, only an engine command.
    EXPECT_FALSE(command(aaUnIndent).sourceBefore.has_value());
    EXPECT_FALSE(command(aaDeleteFormat).sourceBefore.has_value());
}

TEST(TagMarkup, InsertionsBuildTheirMarkupAroundTheSelection) {
    EXPECT_EQ(sourceLinkMarkup("a/b.htm", "abc"), "<a href=\"a/b.htm\">abc</a>");
    EXPECT_EQ(sourceImageMarkup("Capture/a.jpg", "abc"), "<img src=\"Capture/a.jpg\">abc");
    EXPECT_EQ(sourceBookmarkMarkup("top", "abc"), "<a name=\"top\">abc</a>");
    // The heading name "標準" maps to P, and "H2" is used as its own tag name.
    EXPECT_EQ(headingMarkup("標準"), (std::pair<std::string, std::string>("<P>", "</P>")));
    EXPECT_EQ(headingMarkup("H2"), (std::pair<std::string, std::string>("<H2>", "</H2>")));
}

TEST(TagMarkup, FontMarkupAndCommandsLeaveOutEmptyFields) {
    // Font fields in order are face, size, colour and background colour. Empty fields are left
    // out, and colours get a "#" in front.
    EXPECT_EQ(sourceFontMarkup({"", "", "FF0000", ""}, "x"), "<font color=\"#FF0000\">x</font>");
    EXPECT_EQ(sourceFontMarkup({}, "x"), "<font>x</font>");
    EXPECT_EQ(
        sourceFontMarkup({"ＭＳ ゴシック", "3", "", "00FF00"}, "x"),
        "<font face=\"ＭＳ ゴシック\" size=\"3\" style=\"BACKGROUND-COLOR: #00FF00\">x</font>");
    // Only fields that are not empty become engine commands, here FontName and then ForeColor.
    const auto commands = engineFontCommands({"Serif", "", "0000FF", ""});
    ASSERT_EQ(commands.size(), 2U);
    EXPECT_EQ(commands[0], (std::pair<std::string_view, std::string>("FontName", "Serif")));
    EXPECT_EQ(commands[1], (std::pair<std::string_view, std::string>("ForeColor", "0000FF")));
    EXPECT_TRUE(engineFontCommands({}).empty());
    EXPECT_EQ(colorHex(255, 0, 0), "FF0000");
    // Each channel becomes two upper-case hex digits with a leading zero: 1 gives "01", 171 gives
    // "AB", 205 gives "CD".
    EXPECT_EQ(colorHex(1, 171, 205), "01ABCD");
}

TEST(TagMarkup, TheTwoPanesReadTheTableFieldsDifferently) {
    // Fields in order are rows, columns, border and width. The source pane treats rows of "x" as
    // none and uses the border "thin" as typed. The engine gets 2 rows and border 0 for the same
    // fields.
    EXPECT_EQ(sourceTableMarkup({"x", "3", "thin", ""}), "<table border=\"thin\">\r\n</table>");
    EXPECT_EQ(engineTableArguments({"x", "3", "thin", ""}), (TableArguments{2, 3, 0, ""}));
    EXPECT_EQ(sourceTableMarkup({"1", "2", "1", "80%"}),
              "<table border=\"1\" width=\"80%\">\r\n<tr>\r\n<td>&nbsp;</td>\r\n"
              "<td>&nbsp;</td>\r\n</tr>\r\n</table>");
    // Columns of "y" count as none, so each of the 2 rows has no cell.
    EXPECT_EQ(sourceTableMarkup({"2", "y", "0", ""}),
              "<table border=\"0\">\r\n<tr>\r\n</tr>\r\n<tr>\r\n</tr>\r\n</table>");
    EXPECT_EQ(engineTableArguments({"4", "5", "2", "100"}), (TableArguments{4, 5, 2, "100"}));
}

TEST(TagMarkup, ATopicsLinkTargetIsItsPageWithSlashes) {
    // The .db ending is replaced by .htm.
    EXPECT_EQ(pageLinkTarget("20051130184730187.db"), "20051130184730187.htm");
    // A backslash becomes a slash.
    EXPECT_EQ(pageLinkTarget("sub\\a.db"), "sub/a.htm");
    // "表" ends in the byte "\": it is no separator.
    EXPECT_EQ(pageLinkTarget("\x95\x5C.db"), "\x95\x5C.htm");
}

TEST(TagMarkup, LinkTargetsAreRelativeToTheProjectFolderAndStayInsideIt) {
    const testing::TempFolder folder;
    // A project with an image in Capture and a folder link that points outside the project.
    std::filesystem::create_directories(folder / "project/Capture");
    std::filesystem::create_directories(folder / "elsewhere");
    std::ofstream(folder / "project/Capture/図.jpg") << "x";
    std::ofstream(folder / "elsewhere/b.htm") << "x";
    std::filesystem::create_directory_symlink(folder / "elsewhere", folder / "project/link");
    const auto project = folder / "project";
    EXPECT_EQ(projectLinkTarget(project, project / "Capture/図.jpg"), "Capture/図.jpg");
    // ".." steps are resolved before the path is compared with the project folder.
    EXPECT_EQ(projectLinkTarget(project, project / "Capture/../Capture/図.jpg"), "Capture/図.jpg");
    EXPECT_EQ(projectLinkTarget(project, folder / "elsewhere/b.htm"), std::nullopt);
    // The path is inside the project by name, but the link leads outside, so there is no target.
    EXPECT_EQ(projectLinkTarget(project, project / "link/b.htm"), std::nullopt);
    // The project folder itself gives no target.
    EXPECT_EQ(projectLinkTarget(project, project), std::nullopt);
}

}  // namespace
}  // namespace corvinel::editor
