// corvinel-build: the project commands without a window, for scripts and CI.
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program_folder.h"
#include "core/project.h"
#include "outputs/format_files.h"
#include "text/numbers.h"

namespace {

// Three exact argument forms: save, export to a folder, or write the output files of one help type
// without starting any tool.
constexpr const char* kUsage =
    "使い方: corvinel-build PROJECT.cprj --save\n"
    "        corvinel-build PROJECT.cprj --export DIR\n"
    "        corvinel-build PROJECT.cprj --type N --no-tool\n"
    "  --save           プロジェクトを読み込み、上書き保存と同じ手順で保存します\n"
    "  --export DIR     DIR/タイトル に HTML Help Workshop プロジェクトとページを出力します\n"
    "  --type N --no-tool\n"
    "                   HelpType N (0-3) の出力ファイルとページをプロジェクトフォルダに書きます\n"
    "                   (外部ツールは起動しません)\n";

// Bad arguments exit with 2; a missing project file or a failure exits with 1.
int usageError(const char* message) {
    std::fprintf(stderr, "corvinel-build: %s\n%s", message, kUsage);
    return 2;
}

int saveProject(const std::filesystem::path& projectFile) {
    // The project is opened and saved again by the same routine as overwrite-save.
    corvinel::core::Project project;
    project.open(projectFile);
    project.save();
    std::printf("%s を保存しました\n", projectFile.string().c_str());
    return 0;
}

corvinel::outputs::OutputProject outputsOf(const corvinel::core::Project& project) {
    // The output view takes its settings from the program folder, as the windowed build does.
    return corvinel::outputs::OutputProject::withProgramSettings(project,
                                                                 corvinel::core::programFolder());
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

}  // namespace

int main(int argc, char** argv) {
    // The program name is dropped, so args[0] is the project file in every form.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Argument counts must match exactly; for example, "p.cprj --save x" is rejected.
    const bool save = args.size() == 2 && args[1] == "--save";
    const bool exportTo = args.size() == 3 && args[1] == "--export";
    // A number that fails to parse gives nullopt and ends in the usage message.
    const auto helpType = args.size() == 4 && args[1] == "--type" && args[3] == "--no-tool"
                              ? corvinel::text::parseInteger(args[2])
                              : std::nullopt;
    // The optional itself is tested, not its value, so "--type 0" still counts.
    if (!save && !exportTo && !helpType) {
        return usageError("引数が正しくありません");
    }
    const std::filesystem::path projectFile = args[0];
    std::error_code error;
    // The error_code overload makes an unreadable path count as missing rather than throw.
    if (!std::filesystem::is_regular_file(projectFile, error)) {
        std::fprintf(stderr, "corvinel-build: %s: プロジェクトファイルが見つかりません\n",
                     projectFile.string().c_str());
        return 1;
    }
    // Exceptions from opening, saving or writing are printed as one line and exit with 1.
    try {
        if (exportTo) {
            return exportProject(projectFile, args[2]);
        }
        if (helpType) {
            // The number goes to writeFormatFiles as parsed; it is not range-checked here.
            return writeFormatFiles(projectFile, *helpType);
        }
        return saveProject(projectFile);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "corvinel-build: %s\n", failure.what());
        return 1;
    }
}
