/*
 * Tests the builders that turn tool settings into a ToolCommand, whose text is the line shown to
 * the author and whose arguments are what is actually started. The two can differ. The text quotes
 * a full project path where the arguments pass a bare file name, and the jar text keeps a star
 * that the arguments replace with the folder's entries. splitUnquotedProgram finds where an
 * unquoted program path ends by looking for files on disk.
 */
#include "compile/command_lines.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile/translator_command.h"
#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::compile {
namespace {

using Arguments = std::vector<std::string>;

// Only the argument drops the folder, so the compiler must be started in the project folder to
// find demo.hhp. Backslashes in the folder are kept as they are.
TEST(HtmlHelpCompilerCommandTest, ToolAsSetThenTheQuotedProjectFileWhichTheCompilerGetsByName) {
    const testing::TempFolder folder;
    const auto compiler = folder.write("Program Files/HTML Help Workshop/hhc.exe", "");
    const std::string tool = compiler.string();

    const ToolCommand command = htmlHelpCompilerCommand(tool, "/Proj", "demo");
    EXPECT_EQ(command.text, tool + " \"/Proj/demo.hhp\"");
    EXPECT_EQ(command.arguments, (Arguments{tool, "demo.hhp"}));

    const ToolCommand japanese = htmlHelpCompilerCommand(tool, "/a\\b", testing::sjis("ヘルプ"));
    EXPECT_EQ(japanese.text, tool + " \"/a\\b/ヘルプ.hhp\"");
    EXPECT_EQ(japanese.arguments, (Arguments{tool, testing::sjis("ヘルプ.hhp")}));
}

// Each prefix ending at a blank is tried in turn, and the first one that names a file becomes the
// program. Two blanks stay inside a name that exists, and when no prefix names a file the string
// is split at every blank.
TEST(HtmlHelpCompilerCommandTest, TheFirstBlankSeparatedPrefixNamingAFileIsTheProgram) {
    const testing::TempFolder folder;
    const std::string base = folder.path().string();
    folder.write("Program Files/HTML Help Workshop/hhc.exe", "");
    folder.write("Program", "");  // found before the longer path, as the process start does
    EXPECT_EQ(splitUnquotedProgram(base + "/Program Files/HTML Help Workshop/hhc.exe"),
              (Arguments{base + "/Program", "Files/HTML", "Help", "Workshop/hhc.exe"}));

    folder.write("two  blanks/tool", "");
    EXPECT_EQ(splitUnquotedProgram(base + "/two  blanks/tool"),
              (Arguments{base + "/two  blanks/tool"}));
    EXPECT_EQ(splitUnquotedProgram("/no/such/tool -x"), (Arguments{"/no/such/tool", "-x"}));
}

// The text starts at the first option and leaves out the program, which the arguments take from
// the given folder.
TEST(Help2CommandsTest, CompileAndRegisterParameters) {
    const ToolCommand compile = help2CompileCommand("/opt/Help2", "/Proj", "demo");
    EXPECT_EQ(compile.text, R"(-p "/Proj/demo.HxC" -r "/Proj" -l "/Proj/demo.h2log")");
    EXPECT_EQ(compile.arguments, (Arguments{"/opt/Help2/hxcomp.exe", "-p", "/Proj/demo.HxC", "-r",
                                            "/Proj", "-l", "/Proj/demo.h2log"}));

    const ToolCommand registration =
        help2RegisterCommand("/opt/Help2", "Demo help", "/Proj", "demo");
    EXPECT_EQ(registration.text,
              R"(-n "Demo help" -d "Demo help" -i "Demo help" -s "/Proj/demo.HxS")");
    EXPECT_EQ(registration.arguments,
              (Arguments{"/opt/Help2/hxreg.exe", "-n", "Demo help", "-d", "Demo help", "-i",
                         "Demo help", "-s", "/Proj/demo.HxS"}));
}

// The star becomes the folder's names in byte order, so uppercase names come first. The archive
// being written, names starting with a dot and the project lock are left out, while a name that
// only begins like the archive stays.
TEST(JarCommandTest, TitleIsOneArgumentAndTheStarLeavesOutTheArchiveHiddenEntriesAndTheLock) {
    const testing::TempFolder project;
    for (const char* name : {"b.htm", "a.db", "Demo help; $(x).jar", ".hidden", "Default/x.gif",
                             "Demo help; $(x).jar.old", "Demo.cprj.lock"}) {
        project.write(name, "");
    }
    const ToolCommand command = jarCommand("/usr/bin/jar", "Demo help; $(x)", project.path());
    EXPECT_EQ(command.text, "-cf Demo help; $(x).jar *");
    EXPECT_EQ(command.arguments, (Arguments{"/usr/bin/jar", "-cf", "Demo help; $(x).jar", "Default",
                                            "Demo help; $(x).jar.old", "a.db", "b.htm"}));
}

// A folder that does not exist makes both listings throw text::FileError instead of yielding an
// empty list.
TEST(ProjectFolderListTest, AFolderThatCannotBeReadThrowsTheFileLayersError) {
    const testing::TempFolder parent;
    const std::filesystem::path gone = parent / "gone";
    EXPECT_THROW(jarCommand("/usr/bin/jar", "Demo", gone), text::FileError);
    EXPECT_THROW(imageFolderList(gone), text::FileError);
}

}  // namespace
}  // namespace corvinel::compile
