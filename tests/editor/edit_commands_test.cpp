/*
 * Checks the two name tests for editing commands. isFormatCommand accepts format command names in
 * any letter case and refuses empty, longer or unrelated names. isValueCommand holds only for the
 * font name, font size and colour commands.
 */
#include "editor/edit_commands.h"

#include <gtest/gtest.h>

namespace corvinel::editor {
namespace {

TEST(EditCommands, FormatNamesAreKnownWithoutRegardToCase) {
    for (const char* name : {"Bold", "bold", "StrikeThrough", "removeformat", "RemoveFormat",
                             "CreateBookmark", "InsertHorizontalRule", "ForeColor", "fontsize"}) {
        EXPECT_TRUE(isFormatCommand(name)) << name;
    }
    // "Bolder" shows that a name must match whole, not by its start.
    for (const char* name : {"", "Bolder", "insertHTML", "undo", "FormatBlock"}) {
        EXPECT_FALSE(isFormatCommand(name)) << name;
    }
}

TEST(EditCommands, OnlyFontAndColourCommandsHaveValues) {
    for (const char* name : {"FontName", "FontSize", "ForeColor", "backcolor"}) {
        EXPECT_TRUE(isValueCommand(name)) << name;
    }
    // A format command such as "Bold" takes no value.
    for (const char* name : {"Bold", "CreateLink", ""}) {
        EXPECT_FALSE(isValueCommand(name)) << name;
    }
}

}  // namespace
}  // namespace corvinel::editor
