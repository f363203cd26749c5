/*
 * Tests reading the program settings, the table of main-window commands with its shortcut and
 * gesture keys, parsing and formatting of shortcut text, and writing and reading toolbar, panel
 * and window placement in ini files. command finds a command by name in mainWindowCommands and
 * throws when none matches, so a missing name fails the test instead of yielding a bad reference.
 */
#include <gtest/gtest.h>

#include "core/app_settings.h"
#include "core/commands.h"
#include "core/shortcut.h"
#include "core/toolbar_layout.h"
#include "support/temp_folder.h"
#include "text/ini_file.h"

namespace corvinel::core {
namespace {

using testing::sjis;

const CommandInfo& command(std::string_view name) {
    for (const auto& c : mainWindowCommands()) {
        if (c.name == name) {
            return c;
        }
    }
    throw std::invalid_argument("no such command");
}

TEST(AppSettings, StartUpDefaultsWithoutAFile) {
    // An empty IniFile gives the start-up defaults; SmoothDrag stays unset when no file supplies
    // it.
    const AppSettings s = readAppSettings(text::IniFile{});
    EXPECT_TRUE(s.FixToolbar);
    EXPECT_EQ(s.TBXTheme, "OfficeXP");
    EXPECT_TRUE(s.Ges);
    EXPECT_EQ(s.gestureWidth, 40);
    EXPECT_FALSE(s.SmoothDrag.has_value());
    EXPECT_FALSE(s.NoCloseInfo);
    EXPECT_EQ(s.Capinfo, 0);
}

TEST(AppSettings, ReadsEveryKindOfValue) {
    const auto s = readAppSettings(text::IniFile::parse(
        "[Option]\r\nWorkShop=/usr/bin/chmcmd\r\nFixToolbar=0\r\nSmoothDrag=1\r\nCapinfo=3\r\n"
        "[Gesture]\r\nGes=0\r\nItemNinsiki=0x20\r\n"));
    EXPECT_EQ(s.WorkShop, "/usr/bin/chmcmd");
    EXPECT_FALSE(s.FixToolbar);
    EXPECT_EQ(s.SmoothDrag, true);
    EXPECT_EQ(s.Capinfo, 3);
    EXPECT_FALSE(s.Ges);
    EXPECT_EQ(s.gestureWidth, 32);
}

TEST(Commands, EachKeyedByCategoryAndCaption) {
    // The table holds 58 commands. Each is keyed as its Shift_JIS menu category, a hyphen, and its
    // caption. Two commands share the default F8.
    EXPECT_EQ(mainWindowCommands().size(), 58u);
    EXPECT_EQ(commandKey(command("aacNewProject")), sjis("ファイル(&F)-新規プロジェクト"));
    EXPECT_EQ(commandKey(command("aacCheckProject")), sjis("実行(&R)-プロジェクトをチェック"));
    EXPECT_EQ(&commandInfo(CommandId::aacCompile), &command("aacCompile"));
    EXPECT_STREQ(command("aaContextIDMap").defaultShortcut, "F8");
    EXPECT_STREQ(command("aacCompile").defaultShortcut, "F8");
}

TEST(Commands, HotKeySectionReplacesRemovesOrKeepsShortcuts) {
    const auto& newProject = command("aacNewProject");
    const auto& open = command("aacOpenProject");
    const auto& save = command("aacSaveProject");
    const auto file =
        text::IniFile::parse(sjis("[HotKey]\r\nファイル(&F)-新規プロジェクト=Ctrl+Shift+N\r\n"
                                  "ファイル(&F)-プロジェクトを開く=\r\n"
                                  "[Gesture]\r\nファイル(&F)-新規プロジェクト=↑→\r\n"));
    const Shortcut current = parseShortcut("Ctrl+S");
    // A HotKey entry replaces the current shortcut, which is reformatted in fixed modifier order.
    // An empty value removes the shortcut, and an absent key keeps the current one. Gestures come
    // only from the Gesture section, and a command with no entry there gets an empty gesture.
    EXPECT_EQ(formatShortcut(configuredShortcut(file, newProject, current)), "Shift+Ctrl+N");
    EXPECT_TRUE(configuredShortcut(file, open, current).isNone());
    EXPECT_EQ(configuredShortcut(file, save, current), current);
    EXPECT_EQ(configuredGesture(file, newProject), sjis("↑→"));
    EXPECT_EQ(configuredGesture(file, save), "");
}

TEST(Shortcut, FormatsInFixedOrderAndParsesAnyOrderAndCase) {
    const struct {
        const char* text;
        const char* formatted;
    } cases[] = {
        {"Ctrl+Shift+N", "Shift+Ctrl+N"},
        {"alt+shift+f11", "Shift+Alt+F11"},
        {"F24", "F24"},
        {"ctrl+pgdn", "Ctrl+PgDn"},
        {"Shift+Ctrl+Alt+Del", "Shift+Ctrl+Alt+Del"},
        {"Ctrl+5", "Ctrl+5"},
        {"", ""},
        {"Ctrl+", ""},
        {"Ctrl+Nope", ""},
        {"F25", ""},
        {"F0", ""},
        {"Ctrl+Ctrl+A", ""},
        {"Hyper+A", ""},
        {" A", ""},
    };
    // Modifiers always format as Shift, Ctrl, Alt, and names match without regard to case. An
    // empty key, an unknown name, F0 or F25, a repeated or unknown modifier, or a leading space
    // each give an empty shortcut.
    for (const auto& c : cases) {
        EXPECT_EQ(formatShortcut(parseShortcut(c.text)), c.formatted) << c.text;
    }
}

TEST(ToolbarLayout, RoundTripKeepsKeyOrderAndOtherSections) {
    auto file = text::IniFile::parse("[Mine]\r\nx=1\r\n[SpTBXToolbar5]\r\nVisible=0\r\n");
    ToolbarPlacement floating{200, 100, true, 300, 310, 26, 0, 1, "", true};
    PanelPlacement docked{0, 0, 150, 120, false, 250, 400, 800, 160, 0, 0, "SpTBXMultiDock4", true};
    writeToolbarPlacement(file, "SpTBXToolbar5", floating);
    writePanelPlacement(file, "TBXDockablePanel2", docked);
    writeWindowPlacement(file, {10, 20, 1024, 768});
    // The existing Visible key keeps its place at the top of the toolbar section, with the other
    // keys following in fixed order. The new panel section gets Visible last. [Mine] is untouched,
    // and each section ends with an empty line.
    EXPECT_EQ(
        file.serialize(),
        "[Mine]\r\nx=1\r\n\r\n"
        "[SpTBXToolbar5]\r\nVisible=1\r\nFlortY=200\r\nFlortX=100\r\nFloat=1\r\nFloatW=300\r\n"
        "Width=310\r\nHeight=26\r\nRow=0\r\nPos=1\r\nDockName=\r\n\r\n"
        "[TBXDockablePanel2]\r\nFlortY=0\r\nFlortX=0\r\nSplitWidth=150\r\nSplitHeight=120\r\n"
        "Float=0\r\nFloatW=250\r\nFloatH=400\r\nWidth=800\r\nHeight=160\r\nRow=0\r\nPos=0\r\n"
        "DockName=SpTBXMultiDock4\r\nVisible=1\r\n\r\n"
        "[Wnd]\r\nTop=10\r\nLeft=20\r\nWidth=1024\r\nHeight=768\r\n\r\n");
    // Reading the serialized text back gives structures equal to those written.
    const auto reread = text::IniFile::parse(file.serialize());
    EXPECT_EQ(readToolbarPlacement(reread, "SpTBXToolbar5", {}), floating);
    EXPECT_EQ(readPanelPlacement(reread, "TBXDockablePanel2", {}), docked);
    EXPECT_EQ(readWindowPlacement(reread, {}), (WindowPlacement{10, 20, 1024, 768}));
    // Missing sections and keys keep the current placement.
    const ToolbarPlacement current{1, 2, false, 3, 4, 5, 6, 7, "SpTBXDock1", false};
    EXPECT_EQ(readToolbarPlacement(reread, "SpTBXToolbar3", current), current);
}

}  // namespace
}  // namespace corvinel::core
