#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compile/child_process.h"
#include "compile/compiler_name_links.h"
#include "compile/output_pane.h"
#include "compile/tool_output.h"
#include "outputs/format_files.h"

namespace corvinel::core {
class Project;
struct AppSettings;
}  // namespace corvinel::core

namespace corvinel::compile {

// Where the outside tools lie, as file-system text.
struct ToolPaths {
    std::string WorkShop;
    std::string jar;
    std::string HTML2XDir;
};

// The tool paths set in Setting.ini's [Option] (Shift_JIS there).
ToolPaths toolPathsFrom(const core::AppSettings& settings);

// What the compile command asks of the window that runs it.
class CompileHost {
  public:
    virtual ~CompileHost() = default;

    // The save command, run before every build.
    virtual void saveProject() = 0;
    // The files of the help type and the pages, into the project folder
    // (outputs::writeFormatFiles with the project as the window holds it).
    virtual outputs::FormatFiles writeFormatFiles(std::int32_t helpType) = 0;
    // A modal message box with the application title and OK (Shift_JIS text).
    virtual void showMessage(std::string_view text) = 0;
    virtual OutputSink& output() = 0;
};

struct CompileRequest {
    std::int32_t helpType = 0;
    ToolPaths tools;
    std::filesystem::path programFolder;
};

// How the last build went, for callers that need a verdict (the window
// itself shows only the Output pane and the message boxes).
struct BuildReport {
    bool checkFailed = false;               // a tool or the translator was not set
    std::optional<std::string> startError;  // the tool that could not start, and why
    std::optional<int> toolStatus;          // exit status of the last tool waited for
    bool resultMissing = false;             // that tool ended without making its file
};

// The compile command. compile() saves, writes the format's files and starts
// the outside tool; while running() the caller calls poll() (the window from
// a 50 ms timer, the command-line builder after waitForActivity()), which
// reads everything the tool has written, updates the Output pane and, once
// the tool has ended, finishes the build.
class CompileDriver final {
  public:
    explicit CompileDriver(CompileHost& host) : m_host(host) {}
    CompileDriver(const CompileDriver&) = delete;
    CompileDriver& operator=(const CompileDriver&) = delete;

    // Returns false, having done nothing, while a build waits. Save and
    // writer failures, a Shift_JIS name link the compiler needs that cannot
    // be made, and an earlier build's result that cannot be removed throw
    // (text::FileError) before any tool starts.
    bool compile(const core::Project& project, const CompileRequest& request);

    // BuildRunning: a build waits for an outside program.
    bool running() const noexcept { return m_running; }
    void poll();
    void waitForActivity(std::chrono::milliseconds timeout);

    // The pipes of a tool whose output and standard error are read, -1 when
    // there is none: a window may watch them and call drainOutput() whenever
    // one is readable, so a tool that prints faster than the pipe holds
    // between two passes never waits, and the two keep their order.
    int outputDescriptor() const noexcept;
    int errorDescriptor() const noexcept;
    // Reads what waits into the output buffer; the pane shows it at the next poll().
    void drainOutput();

    const BuildReport& report() const noexcept { return m_report; }

    // Waits for the programs started without waiting (the Help 2
    // registration), so a command-line build ends with them.
    void waitForUnwaitedTools();

  private:
    using AfterTool = std::function<void()>;

    // The file a tool is run to make, by its name in the project folder.
    struct ToolResult {
        std::filesystem::path folder;
        std::filesystem::path name;
        // Whether what a failed tool left is whole after all; none: it never is.
        std::function<bool(const std::filesystem::path&)> isWhole = {};
        std::filesystem::path file() const { return folder / name; }
    };

    void compileHtmlHelp(const core::Project& project, const CompileRequest& request);
    void compileWebHelp(const core::Project& project, const CompileRequest& request);
    void compileHelp2(const core::Project& project, const CompileRequest& request);
    void compileJavaHelp(const core::Project& project, const CompileRequest& request);

    void failCheck(std::string_view message);
    bool stopOnUnopenableNames(const CompilerNames& names);
    void runCaptured(const ProcessLaunch& launch, ToolResult result, AfterTool after);
    void runShown(const ProcessLaunch& launch, ToolResult result, AfterTool after);
    void expectResult(ToolResult result);
    void finishTool();
    bool toolFailed() const noexcept;
    void removeFailedResult();
    void explainFullTextIndexFailure(const std::filesystem::path& folder,
                                     const std::vector<std::string>& listedPages);
    void reportResult();
    void startRegistration(const ProcessLaunch& launch);
    void reapRegistration();

    CompileHost& m_host;
    bool m_running = false;
    // Held while the compiler runs; declared before the tool, so it goes after it.
    std::optional<CompilerNameLinks> m_compilerLinks;
    std::optional<ChildProcess> m_tool;
    bool m_capturing = false;
    ToolOutput m_output;
    std::size_t m_shownBytes = 0;  // of m_output, what the live view has shown
    AfterTool m_afterTool;
    ToolResult m_result;
    bool m_failedResultKept = false;
    std::optional<ChildProcess> m_registration;
    BuildReport m_report;
};

}  // namespace corvinel::compile
