/*
 * Checks the list of outside editors and where it is kept. editorListFileBytes writes UTF-16
 * little endian with a byte order mark and CR LF after every line. parseEditorList reads that
 * back, or reads Shift_JIS when the mark is missing. withEditorFirst moves the editor in use to
 * the front. desktopEntryProgram takes the program from a desktop entry's Exec line.
 * OutsideEditorChoices keeps the list and ActiveEditor in the user's folder, which it gets from a
 * ProgramFolder.
 */
#include "editor/outside_editor.h"

#include <gtest/gtest.h>

#include "core/program_folder.h"
#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::editor {
namespace {

using namespace std::string_literals;
using testing::sjis;
using testing::TempFolder;

TEST(EditorList, Utf16LittleEndianWithMarkAndCrLfAfterEveryLine) {
    // "エ" U+30A8, "𠮷" outside the basic plane (a surrogate pair).
    const std::string bytes =
        "\xFF\xFE"
        "g\0e\0d\0i\0t\0\r\0\n\0"
        "/\0\xA8\x30\x42\xD8\xB7\xDF\r\0\n\0"s;
    // "𠮷" is written as the surrogate pair D842 DFB7, each 16-bit unit with its low byte first.
    const std::vector<std::string> editors = {"gedit", "/エ𠮷"};
    EXPECT_EQ(editorListFileBytes(editors), bytes);
    EXPECT_EQ(parseEditorList(bytes), editors);
    // An empty list writes only the byte order mark, with no line at all.
    EXPECT_EQ(editorListFileBytes({}), "\xFF\xFE");
}

TEST(EditorList, ReadingOddInput) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> expected;
    };
    // In the second case, D800 with no partner becomes U+FFFD, "x" stays, and the odd last byte
    // "!" is dropped.
    const Case cases[] = {
        {"a last line without its break counts",
         "\xFF\xFE"
         "a\0\r\0\n\0b\0"s,
         {"a", "b"}},
        {"a lone surrogate and an odd last byte",
         "\xFF\xFE"
         "\x00\xD8x\0!"s,
         {"\uFFFDx"}},
        {"no mark: Shift_JIS", sjis("ソ\r\nb\r\n"), {"ソ", "b"}},
        // Kept raw, they would write back as U+FFFD: another editor than was read.
        {"no mark: bytes Shift_JIS lacks",
         "/usr\xFF\xFE/vi\r\n\x83"s,
         {"/usr\uFFFD\uFFFD/vi", "\uFFFD"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseEditorList(c.bytes), c.expected) << c.what;
    }
}

TEST(EditorList, TheEditorUsedGoesFirstOnceLettersCompareWithoutCase) {
    // "NOTEPAD.EXE" matches "notepad.exe" without regard to case. The old spelling is removed, the
    // given spelling goes first, and the others keep their order.
    EXPECT_EQ(withEditorFirst({"vi", "notepad.exe", "kate"}, "NOTEPAD.EXE"),
              (std::vector<std::string>{"NOTEPAD.EXE", "vi", "kate"}));
    // An empty list becomes a list holding only the given editor.
    EXPECT_EQ(withEditorFirst({}, "gedit"), std::vector<std::string>{"gedit"});
}

TEST(DesktopEntry, TheExecLinesProgram) {
    struct Case {
        const char* file;
        std::optional<std::string> program;
    };
    // A quoted program keeps its spaces, and only the [Desktop Entry] group counts. A missing
    // Exec, an empty Exec or Terminal=true gives no program.
    const Case cases[] = {
        {"[Desktop Entry]\nName=Text\nExec=gnome-text-editor %U\n", "gnome-text-editor"},
        {"[Desktop Entry]\r\nExec=\"/opt/my editor/bin/ed\" --new %F\r\n", "/opt/my editor/bin/ed"},
        {"[Desktop Action new]\nExec=other\n[Desktop Entry]\nExec=kate -b %U\n", "kate"},
        {"[Desktop Entry]\nName=No exec\n", std::nullopt},
        {"[Desktop Entry]\nExec=\n", std::nullopt},
        {"[Desktop Entry]\nExec=vim %F\nTerminal=true\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktopEntryProgram(c.file), c.program) << c.file;
    }
}

TEST(OutsideEditorChoices, FirstUseWritesTheListAndActiveEditorIntoTheUsersFolder) {
    TempFolder program;
    TempFolder user;
    program.write("Setting.ini", "[Option]\r\nWorkShop=hhc\r\n");
    // Reads come from the program folder and writes go to the user's folder. The user's
    // Setting.ini is the program's [Option] text with ActiveEditor added.
    const core::ProgramFolder folder(program.path(), user.path());

    OutsideEditorChoices choices(folder);
    EXPECT_TRUE(choices.editors().empty());
    EXPECT_FALSE(choices.activeEditor());
    choices.remember("/usr/bin/ソ-edit");
    EXPECT_EQ(user.read("Settings/SelEditor.db"), editorListFileBytes({"/usr/bin/ソ-edit"}));
    EXPECT_EQ(user.read("Setting.ini"),
              "[Option]\r\nWorkShop=hhc\r\nActiveEditor=" + sjis("/usr/bin/ソ-edit") + "\r\n\r\n");

    // The second editor remembered goes first and becomes active, and a fresh OutsideEditorChoices
    // reads both back.
    choices.remember("kate");
    const OutsideEditorChoices again(folder);
    EXPECT_EQ(again.editors(), (std::vector<std::string>{"kate", "/usr/bin/ソ-edit"}));
    EXPECT_EQ(again.activeEditor(), "kate");

    std::filesystem::remove_all(user / "Settings");
    // A file named "Settings" blocks the folder, so remember reports a FileError.
    user.write("Settings", "");  // the list cannot be written now
    EXPECT_THROW(choices.remember("vi"), text::FileError);
}

}  // namespace
}  // namespace corvinel::editor
