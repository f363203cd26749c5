// corvinel-build: the project commands without a window, for scripts and CI.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/project.h"

namespace {

constexpr const char* kUsage =
    "使い方: corvinel-build PROJECT.cprj --save\n"
    "  --save   プロジェクトを読み込み、上書き保存と同じ手順で保存します\n";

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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 2 || args[1] != "--save") {
        return usageError("引数が正しくありません");
    }
    const std::filesystem::path projectFile = args[0];
    std::error_code error;
    if (!std::filesystem::is_regular_file(projectFile, error)) {
        std::fprintf(stderr, "corvinel-build: %s: プロジェクトファイルが見つかりません\n",
                     projectFile.string().c_str());
        return 1;
    }
    try {
        return saveProject(projectFile);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "corvinel-build: %s\n", failure.what());
        return 1;
    }
}
