// corvinel-build: the project commands without a window, for scripts and CI.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line_options.h"
#include "cli/console_build.h"
#include "cli/console_quality.h"
#include "core/app_settings.h"
#include "core/program_folder.h"
#include "core/project.h"
#include "outputs/format_files.h"

namespace {

using corvinel::cli::CommandLineOptions;
using Command = CommandLineOptions::Command;

// Prints the parser's message with a hint pointing to --help; exit code 2 keeps usage errors apart
// from the 1 that failed commands return.
int usageError(const char* message) {
    std::fprintf(stderr, "corvinel-build: %s\n「corvinel-build --help」で使い方を表示します\n",
                 message);
    return 2;
}

// Opens the project and writes it straight back; any failure throws and main turns it into exit
// code 1.
int saveProject(const std::filesystem::path& projectFile) {
    corvinel::core::Project project;
    project.open(projectFile);
    project.save();
    std::printf("%s を保存しました\n", projectFile.string().c_str());
    return 0;
}

// The output settings combine the project with the app settings loaded from the running program's
// folder, and every command that writes output uses them.
corvinel::outputs::OutputProject outputsOf(const corvinel::core::Project& project) {
    auto outputs = corvinel::outputs::OutputProject::withAppSettings(
        project,
        corvinel::core::loadAppSettings(corvinel::core::ProgramFolder::ofRunningProgram()));
    outputs.bodiesAsRead = true;
    return outputs;
}

int exportProject(const std::filesystem::path& projectFile, const std::filesystem::path& folder) {
    corvinel::core::Project project;
    project.open(projectFile);
    const auto target = corvinel::outputs::exportHtmlHelpProject(folder, outputsOf(project));
    std::printf("%s に出力しました\n", target.string().c_str());
    return 0;
}

int writeFormatFiles(const std::filesystem::path& projectFile, std::int32_t helpType) {
    corvinel::core::Project project;
    project.open(projectFile);
    corvinel::outputs::writeFormatFiles(helpType, outputsOf(project));
    std::printf("%s に出力ファイルを書きました\n", project.folder().string().c_str());
    return 0;
}

int runProjectCommand(const CommandLineOptions& options) {
    std::error_code error;
    // The error_code overload keeps is_regular_file from throwing, so a missing path, a folder or
    // an unreadable path all give exit code 1 before any command runs.
    if (!std::filesystem::is_regular_file(options.projectFile, error)) {
        std::fprintf(stderr, "corvinel-build: %s: プロジェクトファイルが見つかりません\n",
                     options.projectFile.string().c_str());
        return 1;
    }
    switch (options.command) {
        case Command::Save:
            return saveProject(options.projectFile);
        case Command::Export:
            return exportProject(options.projectFile, options.exportFolder);
        case Command::WriteFiles:
            // WriteFiles expects the parser to have set helpType.
            return writeFormatFiles(options.projectFile, *options.helpType);
        case Command::Check:
            return corvinel::cli::checkFromCommandLine(options, stdout, stderr);
        // Every other command compiles the project, with the running program's folder and both
        // standard streams.
        default:
            return corvinel::cli::compileFromCommandLine(
                options, corvinel::core::ProgramFolder::ofRunningProgram(), stdout, stderr);
    }
}

int run(const CommandLineOptions& options) {
    // Help, version and import need no existing project file, so they are handled before
    // runProjectCommand checks for one.
    switch (options.command) {
        case Command::ShowHelp:
            std::fputs(corvinel::cli::usageText().c_str(), stdout);
            return 0;
        case Command::ShowVersion:
            std::puts("corvinel-build (Corvinel) " CORVINEL_VERSION);
            return 0;
        case Command::Import:
            return corvinel::cli::importFromCommandLine(
                options, corvinel::core::ProgramFolder::ofRunningProgram().themeLibrary(), stdout);
        default:
            return runProjectCommand(options);
    }
}

}  // namespace

// Bad command lines exit with 2. An exception that any command lets through is printed with the
// program's prefix and exits with 1; otherwise the command's own result is returned.
int main(int argc, char** argv) {
    CommandLineOptions options;
    try {
        // argv[0], the program's own name, is left out of the parsed words.
        options = corvinel::cli::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const corvinel::cli::UsageError& error) {
        return usageError(error.what());
    }
    try {
        return run(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "corvinel-build: %s\n", failure.what());
        return 1;
    }
}
