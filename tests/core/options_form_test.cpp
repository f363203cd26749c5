/*
 * Tests the options dialog's form. It is built from a settings IniFile, one default shortcut per
 * main window command, the list of looks and the look in use. It fills its values, hot keys and
 * gestures from the file and writes them back into the Option, HotKey and Gesture sections.
 * Shortcuts change through setShortcut, and gestures change through an editor that writes into
 * whichever entry is selected. save writes the result to a file and reports the file in a
 * FileError when that fails.
 */
#include "core/options_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/app_settings.h"
#include "support/temp_folder.h"
#include "text/file_error.h"
#include "text/ini_file.h"
#include "text/sjis.h"

namespace corvinel::core {
namespace {

using testing::sjis;

// One parsed shortcut per command in mainWindowCommands order, so entry i belongs to command i.
std::vector<Shortcut> defaultShortcuts() {
    std::vector<Shortcut> shortcuts;
    for (const CommandInfo& command : mainWindowCommands()) {
        shortcuts.push_back(parseShortcut(command.defaultShortcut));
    }
    return shortcuts;
}

// The looks are "Windows" and "Fusion". The default look in use, "fusion", is matched to "Fusion",
// as the first test shows.
OptionsForm formOf(const text::IniFile& file, const std::string& lookInUse = "fusion") {
    return OptionsForm(file, defaultShortcuts(), {"Windows", "Fusion"}, lookInUse);
}

// Keys in the lists are Shift_JIS, so the UTF-8 key is converted before comparing. A missing key
// throws, so it cannot become an index past the end.
std::size_t indexOf(const std::vector<CommandSetting>& list, const char* utf8Key) {
    const std::string key = sjis(utf8Key);
    const auto found = std::find_if(
        list.begin(), list.end(), [&key](const CommandSetting& entry) { return entry.key == key; });
    if (found == list.end()) {
        throw std::invalid_argument(utf8Key);
    }
    return static_cast<std::size_t>(found - list.begin());
}

// Keys of one section in the order they were written, or an empty vector when the section is
// absent.
std::vector<std::string> keysOf(const text::IniFile& file, const char* section) {
    for (const auto& s : file.sections()) {
        if (s.name == section) {
            std::vector<std::string> keys;
            for (const auto& entry : s.entries) {
                keys.push_back(entry.key);
            }
            return keys;
        }
    }
    return {};
}

// UTF-8 key of the new project command, converted with sjis wherever it is compared.
const char* const kNewProject = "ファイル(&F)-新規プロジェクト";

// With no file, Ges and gestureWidth take their defaults of on and 40, the look is the one in use,
// and each hot key is the command's default.
TEST(OptionsForm, WithoutAFileShowsEmptyValuesAndWritesEveryKeyInOrder) {
    const OptionsForm form = formOf(text::IniFile{});
    EXPECT_FALSE(form.values.FixToolbar);  // shown unticked although toolbars are fixed
    EXPECT_EQ(form.values.TBXTheme, "Fusion");
    EXPECT_TRUE(form.values.Ges);
    EXPECT_EQ(form.values.gestureWidth, 40);
    EXPECT_EQ(form.hotKeys()[indexOf(form.hotKeys(), kNewProject)].value, "Ctrl+N");

    text::IniFile written;
    form.writeTo(written);
    // Option keys are written in this fixed order, whether or not they had values.
    EXPECT_EQ(keysOf(written, "Option"),
              (std::vector<std::string>{"WorkShop", "BodyEditor", "TBXTheme", "NoCloseInfo",
                                        "NoEndCapture", "CheckNBHeader", "SmoothDrag", "SmoothDock",
                                        "FixToolbar", "Capinfo", "hsviewer", "jar", "HTML2XDir",
                                        "Dexplorepath"}));
    EXPECT_EQ(written.value("Option", "FixToolbar"), "0");
    EXPECT_FALSE(readAppSettings(written).FixToolbar);  // the toolbars become movable

    // Both lists go out sorted by their key as shown, one key per command.
    std::vector<std::string> shown;
    // The HotKey keys are turned back into UTF-8 so the sort is checked on the text as shown.
    for (const std::string& key : keysOf(written, "HotKey")) {
        shown.push_back(text::sjisToUtf8(key));
    }
    EXPECT_EQ(shown.size(), mainWindowCommands().size());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    const auto gestureKeys = keysOf(written, "Gesture");
    // Ges and ItemNinsiki come first, followed by one key per command, which makes two more than
    // the commands.
    ASSERT_EQ(gestureKeys.size(), mainWindowCommands().size() + 2);
    EXPECT_EQ(gestureKeys[0], "Ges");
    EXPECT_EQ(gestureKeys[1], "ItemNinsiki");
    // The new project command has no default gesture, so it is written as an empty value.
    EXPECT_EQ(written.value("Gesture", sjis(kNewProject)), "");
}

// A file with its own values, including an explicitly empty hot key, a key the form does not know
// (ActiveEditor) and an unrelated section.
TEST(OptionsForm, FillsFromTheFileAndWritesUneditedShortcutsBackUnchanged) {
    const text::IniFile file = text::IniFile::parse(sjis(
        "[Option]\r\nWorkShop=/usr/bin/chmcmd\r\nBodyEditor=/usr/bin/gedit\r\nNoCloseInfo=1\r\n"
        "NoEndCapture=1\r\nCheckNBHeader=1\r\nSmoothDrag=1\r\nSmoothDock=1\r\nFixToolbar=1\r\n"
        "Capinfo=3\r\nhsviewer=/opt/jh/hsviewer.jar\r\njar=/usr/bin/jar\r\nHTML2XDir=/opt/hx\r\n"
        "Dexplorepath=/opt/dexplore\r\nTBXTheme=windows\r\nActiveEditor=/usr/bin/vi\r\n"
        "[HotKey]\r\nファイル(&F)-新規プロジェクト=Ctrl+Shift+N\r\n"
        "ファイル(&F)-プロジェクトを開く=Ctrl+Shift+O\r\n編集(&E)-削除=\r\n"
        "[Gesture]\r\nGes=0\r\nItemNinsiki=25\r\nファイル(&F)-終了=↓→\r\n"
        "[Other]\r\nkept=yes\r\n"));
    OptionsForm form = formOf(file);
    const OptionsForm::Values& v = form.values;
    EXPECT_EQ(v.WorkShop, "/usr/bin/chmcmd");
    EXPECT_EQ(v.BodyEditor, "/usr/bin/gedit");
    EXPECT_TRUE(v.NoCloseInfo && v.NoEndCapture && v.CheckNBHeader && v.SmoothDrag &&
                v.SmoothDock && v.FixToolbar);
    EXPECT_EQ(v.Capinfo, 3);
    EXPECT_EQ(v.javaHelpViewer, "/opt/jh/hsviewer.jar");
    EXPECT_EQ(v.jar, "/usr/bin/jar");
    EXPECT_EQ(v.HTML2XDir, "/opt/hx");
    EXPECT_EQ(v.Dexplorepath, "/opt/dexplore");
    EXPECT_EQ(v.TBXTheme, "Windows");  // the list's spelling
    EXPECT_FALSE(v.Ges);
    // gestureWidth is read from ItemNinsiki.
    EXPECT_EQ(v.gestureWidth, 25);
    EXPECT_EQ(form.gestures()[indexOf(form.gestures(), "ファイル(&F)-終了")].value, sjis("↓→"));
    // An empty hot key in the file stays empty instead of falling back to the command's default.
    EXPECT_EQ(form.hotKeys()[indexOf(form.hotKeys(), "編集(&E)-削除")].value, "");

    // Only this entry is edited. It is written out as "Shift+Ctrl+O", while the unedited ones keep
    // the file's own text.
    form.setShortcut(indexOf(form.hotKeys(), "ファイル(&F)-プロジェクトを開く"),
                     Shortcut{true, true, false, "O"});
    form.values.Ges = true;
    form.values.gestureWidth = 60;
    // Writing over a copy of the file keeps ActiveEditor and the Other section, which the form
    // never touches.
    text::IniFile written = file;
    form.writeTo(written);
    EXPECT_EQ(written.value("HotKey", sjis(kNewProject)), "Ctrl+Shift+N");
    EXPECT_EQ(written.value("HotKey", sjis("ファイル(&F)-プロジェクトを開く")), "Shift+Ctrl+O");
    EXPECT_EQ(written.value("HotKey", sjis("編集(&E)-削除")), "");
    EXPECT_EQ(written.value("Gesture", "Ges"), "1");
    EXPECT_EQ(written.value("Gesture", "ItemNinsiki"), "60");
    EXPECT_EQ(written.value("Gesture", sjis("ファイル(&F)-終了")), sjis("↓→"));
    EXPECT_EQ(written.value("Option", "ActiveEditor"), "/usr/bin/vi");
    EXPECT_EQ(written.value("Other", "kept"), "yes");
}

// A look outside the list selects nothing, so TBXTheme is empty, and a Capinfo of 9 falls back to
// the first choice, 0. A look in use that is not in the list also leaves the look empty.
TEST(OptionsForm, LooksAndCaptureChoicesOutsideTheListSelectNothingOrTheFirst) {
    const OptionsForm form =
        formOf(text::IniFile::parse("[Option]\r\nTBXTheme=OfficeXP\r\nCapinfo=9\r\n"), "Fusion");
    EXPECT_EQ(form.values.TBXTheme, "");
    EXPECT_EQ(form.values.Capinfo, 0);
    EXPECT_EQ(formOf(text::IniFile{}, "NoSuchLook").values.TBXTheme, "");
}

TEST(OptionsForm, GestureEditorGoesBackIntoTheSelectedEntry) {
    OptionsForm form = formOf(text::IniFile::parse(sjis("[Gesture]\r\nファイル(&F)-終了=↓x\r\n")));
    const std::size_t exit = indexOf(form.gestures(), "ファイル(&F)-終了");
    const std::size_t save = indexOf(form.gestures(), "ファイル(&F)-プロジェクトを上書き保存");

    // Without a selected entry the buttons build text in the editor only.
    form.appendGesture(GestureSymbol::Up);
    // The editor now holds the symbol, while the unselected save entry is still empty.
    EXPECT_EQ(form.gestureEditor(), sjis("↑"));
    EXPECT_EQ(form.gestures()[save].value, "");

    // Selecting an entry loads its value into the editor.
    form.selectGesture(exit);
    EXPECT_EQ(form.gestureEditor(), sjis("↓x"));
    form.removeLastGestureSymbol();  // a single-byte character
    form.removeLastGestureSymbol();  // a double-byte one
    // After both removals the entry itself is empty, since every edit writes through to the
    // selected entry.
    EXPECT_EQ(form.gestures()[exit].value, "");
    form.removeLastGestureSymbol();  // nothing left to remove
    EXPECT_EQ(form.gestureEditor(), "");

    // The six symbols are appended in order, each one written into the save entry as it is added.
    form.selectGesture(save);
    for (GestureSymbol symbol :
         {GestureSymbol::Up, GestureSymbol::Right, GestureSymbol::Left, GestureSymbol::Down,
          GestureSymbol::WheelDown, GestureSymbol::WheelUp}) {
        form.appendGesture(symbol);
    }
    EXPECT_EQ(form.gestures()[save].value, sjis("↑→←↓▽△"));
    form.removeLastGestureSymbol();
    EXPECT_EQ(form.gestures()[save].value, sjis("↑→←↓▽"));
    // clearGesture empties only the entry now selected.
    form.selectGesture(exit);
    form.appendGesture(GestureSymbol::Left);
    form.clearGesture();
    EXPECT_EQ(form.gestures()[exit].value, "");
    EXPECT_EQ(form.gestures()[save].value, sjis("↑→←↓▽"));  // untouched by the other edits

    // The edited entries reach the written file as they stand in the form.
    text::IniFile written;
    form.writeTo(written);
    EXPECT_EQ(written.value("Gesture", sjis("ファイル(&F)-プロジェクトを上書き保存")),
              sjis("↑→←↓▽"));
    EXPECT_EQ(written.value("Gesture", sjis("ファイル(&F)-終了")), "");
}

// save writes the form over the file, and a reload shows the changed WorkShop.
TEST(OptionsForm, SaveRewritesTheFileAndNamesItWhenItCannotBeWritten) {
    testing::TempFolder folder;
    const auto file = folder.write("settings/Setting.ini", "[Option]\r\nWorkShop=a\r\n");
    OptionsForm form = formOf(text::IniFile::load(file));
    form.values.WorkShop = "b";
    form.save(file);
    EXPECT_EQ(readAppSettings(text::IniFile::load(file)).WorkShop, "b");

    // A file where the folder was: no user, root included, can write there.
    std::filesystem::remove_all(folder / "settings");
    // A plain file named settings now stands where the folder was, so the next save cannot create
    // its file.
    folder.write("settings", "");
    try {
        form.save(file);
        ADD_FAILURE() << "the settings were written under a file";
    } catch (const text::FileError& error) {
        // The FileError names the settings file the form tried to write.
        EXPECT_EQ(error.file(), file);
    }
}

}  // namespace
}  // namespace corvinel::core
