// corvinel-build: the project commands without a window, for scripts and CI.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line_options.h"
#include "cli/console_build.h"
#include "core/app_settings.h"
#include "core/program_folder.h"
#include "core/project.h"
#include "outputs/format_files.h"

namespace {

using corvinel::cli::CommandLineOptions;

constexpr const char* kUsage =
    "使い方: corvinel-build PROJECT.cprj [--type N] [--workshop PATH] [--jar PATH]"
    " [--help2dir DIR]\n"
    "        corvinel-build PROJECT.cprj --save\n"
    "        corvinel-build PROJECT.cprj --export DIR\n"
    "        corvinel-build PROJECT.cprj --type N --no-tool\n"
    "  (なし)           コンパイルします: 出力ファイルとページを書き、外部ツールを実行して\n"
    "                   アウトプットの行を標準出力に出します\n"
    "  --type N         プロジェクトの HelpType の代わりに N (0-3) で出力します\n"
    "  --workshop PATH  Setting.ini の WorkShop の代わりに使う HTML Help コンパイラ\n"
    "  --jar PATH       Setting.ini の jar の代わりに使う jar\n"
    "  --help2dir DIR   Setting.ini の HTML2XDir の代わりに使う Help 2 ツールのフォルダ\n"
    "  --save           プロジェクトを読み込み、上書き保存と同じ手順で保存します\n"
    "  --export DIR     DIR/タイトル に HTML Help Workshop プロジェクトとページを出力します\n"
    "  --type N --no-tool\n"
    "                   HelpType N (0-3) の出力ファイルとページをプロジェクトフォルダに書きます\n"
    "                   (外部ツールは起動しません)\n";

int usageError(const char* message) {
    std::fprintf(stderr, "corvinel-build: %s\n%s", message, kUsage);
    return 2;
}

int saveProject(const std::filesystem::path& projectFile) {
    corvinel::core::Project project;
    project.open(projectFile);
    project.save();
    std::printf("%s を保存しました\n", projectFile.string().c_str());
    return 0;
}

corvinel::outputs::OutputProject outputsOf(const corvinel::core::Project& project) {
    return corvinel::outputs::OutputProject::withAppSettings(
        project, corvinel::core::loadAppSettings(corvinel::core::programFolder()));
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

int run(const CommandLineOptions& options) {
    switch (options.command) {
        case CommandLineOptions::Command::Save:
            return saveProject(options.projectFile);
        case CommandLineOptions::Command::Export:
            return exportProject(options.projectFile, options.exportFolder);
        case CommandLineOptions::Command::WriteFiles:
            return writeFormatFiles(options.projectFile, *options.helpType);
        case CommandLineOptions::Command::Compile:
            break;
    }
    return corvinel::cli::compileFromCommandLine(options, corvinel::core::programFolder(), stdout,
                                                 stderr);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLineOptions options;
    try {
        options = corvinel::cli::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const corvinel::cli::UsageError& error) {
        return usageError(error.what());
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(options.projectFile, error)) {
        std::fprintf(stderr, "corvinel-build: %s: プロジェクトファイルが見つかりません\n",
                     options.projectFile.string().c_str());
        return 1;
    }
    try {
        return run(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "corvinel-build: %s\n", failure.what());
        return 1;
    }
}
