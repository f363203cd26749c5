/*
 * Tests parseCommandLine, which turns the argument list into CommandLineOptions, and usageText.
 * Arguments may come in any order. The single positional argument is the project file, or the
 * target folder for --import, and an option that takes a value consumes the next argument whole.
 * The command follows from the options present, and each command allows only certain options. Any
 * list that does not fit throws UsageError, except that --help and --version end the parsing where
 * they appear.
 */
#include "cli/command_line_options.h"

#include <gtest/gtest.h>

namespace corvinel::cli {
namespace {

using Command = CommandLineOptions::Command;

TEST(CommandLineOptionsTest, CompileWithTypeAndToolsInAnyOrder) {
    // The workshop path holds a space and is kept whole, since it is one argument.
    const auto options = parseCommandLine({"--jar", "/usr/bin/jar", "p.cprj", "--type", "1",
                                           "--workshop", "/opt/hhc tool", "--help2dir", "/h2"});
    EXPECT_EQ(options.command, Command::Compile);
    EXPECT_EQ(options.projectFile, "p.cprj");
    EXPECT_EQ(options.helpType, 1);
    EXPECT_EQ(options.workShop, "/opt/hhc tool");
    EXPECT_EQ(options.jar, "/usr/bin/jar");
    EXPECT_EQ(options.help2Dir, "/h2");

    const auto plain = parseCommandLine({"p.cprj"});
    EXPECT_EQ(plain.command, Command::Compile);
    // Without --type or tool options, those fields stay empty.
    EXPECT_FALSE(plain.helpType);
    EXPECT_FALSE(plain.workShop || plain.jar || plain.help2Dir);
}

TEST(CommandLineOptionsTest, TheOtherCommands) {
    EXPECT_EQ(parseCommandLine({"p.cprj", "--save"}).command, Command::Save);
    const auto exported = parseCommandLine({"--export", "/out", "p.cprj"});
    EXPECT_EQ(exported.command, Command::Export);
    EXPECT_EQ(exported.exportFolder, "/out");
    // --type reads 0x3 as hexadecimal, and with --no-tool the command becomes WriteFiles.
    const auto files = parseCommandLine({"p.cprj", "--type", "0x3", "--no-tool"});
    EXPECT_EQ(files.command, Command::WriteFiles);
    EXPECT_EQ(files.helpType, 3);
    // With --import, the positional argument is the new folder, not a project file.
    const auto imported = parseCommandLine({"new", "--import", "old/help.chm"});
    EXPECT_EQ(imported.command, Command::Import);
    EXPECT_EQ(imported.importSource, "old/help.chm");
    EXPECT_EQ(imported.importFolder, "new");
    EXPECT_TRUE(imported.projectFile.empty());
    const auto checked = parseCommandLine({"p.cprj", "--check", "--web-links"});
    EXPECT_EQ(checked.command, Command::Check);
    EXPECT_TRUE(checked.checkWebLinks);
    EXPECT_FALSE(parseCommandLine({"p.cprj", "--check"}).checkWebLinks);
}

TEST(CommandLineOptionsTest, CommandLinesThatDoNotFit) {
    // These cases are no positional argument, two of them, and --type without a value or outside 0
    // to 3. They also include an unknown option, --no-tool without --type, two commands at once,
    // and options the chosen command does not take.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"--type", "1"},
        {"a.cprj", "b.cprj"},
        {"p.cprj", "--type"},
        {"p.cprj", "--type", "4"},
        {"p.cprj", "--type", "-1"},
        {"p.cprj", "--type", "one"},
        {"p.cprj", "--format", "1"},
        {"p.cprj", "--no-tool"},
        {"p.cprj", "--save", "--export", "/out"},
        {"p.cprj", "--save", "--type", "1"},
        {"p.cprj", "--type", "1", "--no-tool", "--jar", "/usr/bin/jar"},
        {"p.cprj", "--export", "/out", "--workshop", "/x"},
        {"--import", "help.chm"},
        {"--import"},
        {"new", "--import", "help.chm", "--check"},
        {"new", "--import", "help.chm", "--type", "1"},
        {"p.cprj", "--web-links"},
        {"p.cprj", "--check", "--type", "0"},
    };
    for (const auto& arguments : wrong) {
        // The joined arguments name the failing case in the message.
        std::string line;
        for (const auto& argument : arguments) {
            line += argument + " ";
        }
        EXPECT_THROW(parseCommandLine(arguments), UsageError) << line;
    }
}

TEST(CommandLineOptionsTest, HelpAndVersionNeedNoProjectAndEndTheParsing) {
    EXPECT_EQ(parseCommandLine({"--help"}).command, Command::ShowHelp);
    EXPECT_EQ(parseCommandLine({"--version"}).command, Command::ShowVersion);
    // What follows them is not looked at, not even an option that does not fit.
    EXPECT_EQ(parseCommandLine({"p.cprj", "--save", "--help", "--format"}).command,
              Command::ShowHelp);
    EXPECT_EQ(parseCommandLine({"--version", "--type"}).command, Command::ShowVersion);
    // What comes before them still has to fit.
    EXPECT_THROW(parseCommandLine({"--format", "--help"}), UsageError);
}

TEST(CommandLineOptionsTest, TheUsageTextNamesEveryOptionInItsColumn) {
    const std::string usage = usageText();
    // Each option starts two spaces in and its text at column 20, with continuation lines indented
    // to that column, so every option prefix is padded to 19 characters.
    for (const char* line :
         {"  --type N         プロジェクトの HelpType の代わりに N (0-3) で出力します\n",
          "  --save           プロジェクトを読み込み、上書き保存と同じ手順で保存します\n",
          "  --no-tool        --type N の出力ファイルとページをプロジェクトフォルダに書きます\n"
          "                   (外部ツールは起動しません)\n",
          "  --workshop PATH  ", "  --jar PATH       ", "  --help2dir DIR   ",
          "  --export DIR     ", "  --import SOURCE  ", "  --check          ",
          "  --web-links      ", "  --help           ", "  --version        "}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace corvinel::cli
