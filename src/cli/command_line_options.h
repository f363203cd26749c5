#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvinel::cli {

// What corvinel-build was asked to do.
struct CommandLineOptions {
    enum class Command {
        Compile,      // the compile command, outside tools included
        Save,         // --save
        Export,       // --export DIR
        WriteFiles,   // --type N --no-tool: the format's files only
        Import,       // --import SOURCE DIR: a new project in DIR from existing help
        Check,        // --check: the project's problems, one line each
        ShowHelp,     // --help: the usage text, nothing else
        ShowVersion,  // --version
    };

    std::filesystem::path projectFile;
    Command command = Command::Compile;
    // --type N: the format of this run instead of the project's HelpType (0 to 3).
    std::optional<std::int32_t> helpType;
    std::filesystem::path exportFolder;
    // --import: the .hhp or .chm, and the new project's folder (given where
    // the other commands take the project file).
    std::filesystem::path importSource;
    std::filesystem::path importFolder;
    // --check --web-links: outside http(s) links are asked too.
    bool checkWebLinks = false;
    // Tool paths for this run instead of Setting.ini's.
    std::optional<std::string> workShop;
    std::optional<std::string> jar;
    std::optional<std::string> help2Dir;
};

// A command line that does not fit; what() says why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name. --help and --version end the
// parsing: what follows them is not looked at.
CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints (UTF-8), one line for each option of the parser.
std::string usageText();

}  // namespace corvinel::cli
