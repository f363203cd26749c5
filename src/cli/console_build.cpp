/*
 * Runs the compile command without a window: opens the project, merges tool paths from Setting.ini
 * with command-line overrides, picks the help type, then drives CompileDriver through ConsoleHost,
 * which stands in for the window's saving, file writing, messages and output pane. The driver is
 * polled until it stops, any tools still unwaited are waited for, and the report becomes the
 * process exit status.
 */
#include "cli/console_build.h"

#include <chrono>
#include <string>

#include "cli/console_output.h"
#include "compile/compile_driver.h"
#include "core/app_settings.h"
#include "core/project.h"
#include "outputs/format_files.h"
#include "outputs/output_project.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::cli {

namespace {

// The window's part of a build, on a console: message boxes go to err.
class ConsoleHost final : public compile::CompileHost {
  public:
    ConsoleHost(core::Project& project, const core::AppSettings& appSettings, std::FILE* out,
                std::FILE* err)
        : m_project(project), m_appSettings(appSettings), m_output(out, err), m_err(err) {}

    void saveProject() override { m_project.save(); }
    outputs::FormatFiles writeFormatFiles(std::int32_t helpType) override {
        auto project = outputs::OutputProject::withAppSettings(m_project, m_appSettings);
        project.bodiesAsRead = true;
        return outputs::writeFormatFiles(helpType, project);
    }
    void showMessage(std::string_view text) override {
        // Messages are converted from Shift_JIS to UTF-8 and split so every line carries the
        // program prefix.
        for (const auto& line : text::splitLines(text::sjisToUtf8(text))) {
            std::fprintf(m_err, "corvinel-build: %s\n", line.c_str());
        }
    }
    compile::OutputSink& output() override { return m_output; }

  private:
    core::Project& m_project;
    const core::AppSettings& m_appSettings;
    ConsoleOutput m_output;
    std::FILE* m_err;
};

// Each override replaces the Setting.ini value only when given; absent options keep the loaded
// path.
compile::ToolPaths toolPaths(const CommandLineOptions& options,
                             const core::AppSettings& appSettings) {
    compile::ToolPaths tools = compile::toolPathsFrom(appSettings);
    tools.WorkShop = options.workShop.value_or(tools.WorkShop);
    tools.jar = options.jar.value_or(tools.jar);
    tools.HTML2XDir = options.help2Dir.value_or(tools.HTML2XDir);
    return tools;
}

// The order decides which reason is printed: a start failure first, then an unknown tool status,
// then a nonzero status; a missing status counts as 0 here.
int exitStatusOf(const compile::BuildReport& report, std::FILE* err) {
    if (report.startError) {
        std::fprintf(err, "corvinel-build: 起動できません: %s\n", report.startError->c_str());
        return 1;
    }
    if (report.toolStatus == compile::ChildProcess::kUnknownStatus) {
        std::fprintf(err, "corvinel-build: ツールの終了コードがわかりません\n");
        return 1;
    }
    if (report.toolStatus.value_or(0) != 0) {
        std::fprintf(err, "corvinel-build: ツールが終了コード %d で終わりました\n",
                     *report.toolStatus);
        return 1;
    }
    // The pane has said which file is missing.
    return report.checkFailed || report.resultMissing ? 1 : 0;
}

}  // namespace

int compileFromCommandLine(const CommandLineOptions& options,
                           const core::ProgramFolder& programFolder, std::FILE* out,
                           std::FILE* err) {
    core::Project project;
    project.open(options.projectFile);
    const core::AppSettings appSettings = core::loadAppSettings(programFolder);
    const compile::CompileRequest request{options.helpType.value_or(project.settings().HelpType),
                                          toolPaths(options, appSettings), programFolder.root()};
    // The help type from --type or the project is range-checked before any host or driver exists,
    // so an unsupported type fails before the build starts.
    if (request.helpType < core::kHtmlHelp1 || request.helpType > core::kWebHelp) {
        std::fprintf(err, "corvinel-build: HelpType %d の出力形式はありません\n", request.helpType);
        return 1;
    }
    ConsoleHost host(project, appSettings, out, err);
    compile::CompileDriver driver(host);
    driver.compile(project, request);
    // Wakes at least every 50 ms to poll the driver until it reports it is no longer running.
    while (driver.running()) {
        driver.waitForActivity(std::chrono::milliseconds(50));
        driver.poll();
    }
    driver.waitForUnwaitedTools();
    return exitStatusOf(driver.report(), err);
}

}  // namespace corvinel::cli
