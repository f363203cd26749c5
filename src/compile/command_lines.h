#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::compile {

// One outside tool: the command line (tools whose output is read through a
// pipe) or the parameters (tools started like a document), as the user would
// read them, and the argument vector actually run, program first. Paths are
// file-system bytes; nothing goes through a shell.
struct ToolCommand {
    std::string text;
    std::vector<std::string> arguments;
};

// A folder as text with one trailing "/": the prefix of the files in it.
std::string withTrailingSlash(const std::filesystem::path& folder);

// "{project path}{stem}{extension}".
std::string projectFileText(const std::filesystem::path& projectFolder, std::string_view stem,
                            std::string_view extension);

// The text between double quotes.
std::string inQuotes(std::string_view text);

// A command line whose program is written without quotes and may hold
// blanks: the program is the first blank-separated prefix that names an
// existing file (the whole text when none does); the words after it are its
// first arguments.
std::vector<std::string> splitUnquotedProgram(std::string_view commandLine);

// HTML Help compiler: the tool as set, a blank, then the quoted .hhp. The
// compiler, run in the project folder, is given the .hhp by its Shift_JIS
// name alone: a folder path would pass through its "\" to "/" rewriting, and
// it takes every name in its project relative to the .hhp's folder.
ToolCommand htmlHelpCompilerCommand(std::string_view workShop,
                                    const std::filesystem::path& projectFolder,
                                    std::string_view sjisProjectName);

// Help 2 compiler hxcomp.exe in html2xDir.
ToolCommand help2CompileCommand(const std::filesystem::path& html2xDir,
                                const std::filesystem::path& projectFolder,
                                std::string_view projectStem);

// Help 2 registration hxreg.exe in html2xDir, under the namespace title
// (title as a file-system text).
ToolCommand help2RegisterCommand(const std::filesystem::path& html2xDir, std::string_view title,
                                 const std::filesystem::path& projectFolder,
                                 std::string_view projectStem);

// The JDK's jar archiving the project folder into "{title}.jar". The title
// is one argument whatever it holds, and "*" is expanded here: every entry of
// the folder not starting with ".", sorted, less the archive being written.
ToolCommand jarCommand(const std::filesystem::path& jar, std::string_view title,
                       const std::filesystem::path& projectFolder);

}  // namespace corvinel::compile
