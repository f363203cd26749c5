/*
 * Tests the user tool list file. Each tool is one line of Shift JIS bytes: the name, a tab, the
 * path, a tab, then CRLF. Reading accepts odd lines, and captions number tools from 1.
 */
#include "core/user_tools.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "text/file_error.h"
#include "text/files.h"

namespace corvinel::core {
namespace {

using testing::sjisText;

UserTool tool(std::string_view name, std::string_view path) {
    return {text::SjisText(name), text::SjisText(path)};
}

TEST(UserTools, AreWrittenAsNameTabPathTabLinesAndReadBack) {
    const std::vector<UserTool> tools = {tool("Editor", "/usr/bin/ed"),
                                         {sjisText("表示"), text::SjisText("/opt/v")}};
    const std::string bytes = userToolsFileBytes(tools);
    EXPECT_EQ(bytes, "Editor\t/usr/bin/ed\t\r\n" + testing::sjis("表示") + "\t/opt/v\t\r\n");
    EXPECT_EQ(parseUserTools(bytes), tools);
    EXPECT_EQ(userToolCaption(0, tools[0]), text::SjisText("1:Editor"));
    EXPECT_EQ(userToolCaption(1, tools[1]), text::SjisText(testing::sjis("2:表示")));
}

// A line with no tab gives an empty path, and an empty line gives a tool with both fields empty.
// Pieces after the path are dropped, and a last line without CRLF is still read.
TEST(UserTools, OddLinesGiveEmptyFieldsAndExtraPiecesAreIgnored) {
    const auto tools = parseUserTools("NoTab\r\n\r\nA\tB\tC\tD\r\nLast\t/x");
    ASSERT_EQ(tools.size(), 4U);
    EXPECT_EQ(tools[0], tool("NoTab", ""));
    EXPECT_EQ(tools[1], tool("", ""));
    EXPECT_EQ(userToolCaption(1, tools[1]), text::SjisText("2:"));
    EXPECT_EQ(tools[2], tool("A", "B"));
    EXPECT_EQ(tools[3], tool("Last", "/x"));
    EXPECT_TRUE(parseUserTools("").empty());
}

// Reading a missing file gives an empty list, and writing creates the missing Settings folder
// before the file.
TEST(UserTools, AMissingFileIsAnEmptyListAndAWriteMakesTheFolder) {
    const testing::TempFolder folder;
    const auto file = folder / "Settings/tools.db";
    EXPECT_TRUE(readUserToolsFile(file).empty());
    writeUserToolsFile(file, {tool("T", "/bin/true")});
    EXPECT_EQ(text::readFile(file), "T\t/bin/true\t\r\n");
    EXPECT_EQ(readUserToolsFile(file), std::vector<UserTool>{tool("T", "/bin/true")});
}

}  // namespace
}  // namespace corvinel::core
