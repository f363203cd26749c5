// output-read-bench CHATTY-TOOL [BYTES]: the compile driver reading a tool
// that prints BYTES (10 MiB) of output, driven as a window does (a pass every
// 50 ms into the Output pane model; also with the pipe watched between
// passes) and as corvinel-build does (woken by output, printing every line).
// Reports the driver's own CPU time and the wall time, beside the tool alone
// writing into a pipe that is read at once.
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "cli/console_output.h"
#include "compile/child_process.h"
#include "compile/compile_driver.h"
#include "core/project.h"
#include "text/files.h"

namespace {

using namespace corvinel;
using Clock = std::chrono::steady_clock;

class BenchHost final : public compile::CompileHost {
  public:
    explicit BenchHost(compile::OutputSink& output) : m_output(output) {}
    void saveProject() override {}
    // Nothing is written: only the names the compiler would be given.
    outputs::FormatFiles writeFormatFiles(std::int32_t) override {
        return {
            outputs::HtmlHelpNames{"bench.hhp", "bench.hhc", "bench.hhk", "bench.chm", {}, {}, 0}};
    }
    void showMessage(std::string_view) override {}
    compile::OutputSink& output() override { return m_output; }

  private:
    compile::OutputSink& m_output;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Measure {
    double wall;
    double cpu;
};

// How the build is driven.
enum class Loop {
    Timer,          // poll() from a 50 ms timer only
    TimerAndWatch,  // as a window with the pipe watched: drainOutput() when readable
    CommandLine,    // as corvinel-build: woken by output, poll() each time
};

// Waits for the pipe to be readable until the next timer tick, as an event loop does.
void waitReadable(int descriptor, Clock::time_point tick) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(tick - Clock::now());
    pollfd watched{descriptor, POLLIN, 0};
    ::poll(&watched, descriptor < 0 ? 0 : 1, static_cast<int>(std::max<long>(left.count(), 0)));
}

Measure buildWith(compile::OutputSink& sink, const core::Project& project, const std::string& tool,
                  Loop loop) {
    constexpr auto kTimer = std::chrono::milliseconds(50);
    BenchHost host(sink);
    compile::CompileDriver driver(host);
    const double cpu = cpuSeconds();
    const auto start = Clock::now();
    driver.compile(project, {0, {tool, {}, {}}, {}});
    auto tick = Clock::now() + kTimer;
    while (driver.running()) {
        switch (loop) {
            case Loop::Timer:
                std::this_thread::sleep_until(tick);
                break;
            case Loop::TimerAndWatch:
                while (Clock::now() < tick) {
                    waitReadable(driver.outputDescriptor(), tick);
                    driver.drainOutput();
                }
                break;
            case Loop::CommandLine:
                driver.waitForActivity(kTimer);
                break;
        }
        tick = Clock::now() + kTimer;
        driver.poll();
    }
    return {since(start), cpuSeconds() - cpu};
}

double toolAlone(const std::string& tool) {
    const auto start = Clock::now();
    compile::ChildProcess child({.arguments = {tool}});
    std::string sink;
    while (!child.hasEnded()) {
        child.waitForActivity(std::chrono::milliseconds(50));
        child.readAvailable(sink);
        sink.clear();
    }
    return since(start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: output-read-bench TOOL [BYTES]\n");
        return 2;
    }
    const std::string bytes = argc > 2 ? argv[2] : std::to_string(10 << 20);
    ::setenv("CHATTY_TOOL_BYTES", bytes.c_str(), 1);
    const auto folder = std::filesystem::temp_directory_path() / "corvinel-output-read-bench";
    std::filesystem::create_directories(folder);
    text::writeFileAtomic(folder / "bench.cprj", "[Project]\r\nTitle=Bench\r\n");
    core::Project project;
    project.open(folder / "bench.cprj");

    const std::string tool = argv[1];
    const double alone = toolAlone(tool);
    compile::OutputPane pane;
    const Measure timer = buildWith(pane, project, tool, Loop::Timer);
    const Measure watched = buildWith(pane, project, tool, Loop::TimerAndWatch);
    std::FILE* devNull = std::fopen("/dev/null", "w");
    cli::ConsoleOutput console(devNull, devNull);
    const Measure commandLine = buildWith(console, project, tool, Loop::CommandLine);
    std::fclose(devNull);
    std::filesystem::remove_all(folder);

    std::printf("output %s bytes\n", bytes.c_str());
    std::printf("tool alone, read at once     wall %.3f s\n", alone);
    std::printf("window, 50 ms timer only     wall %.3f s  driver cpu %.3f s (target < 0.5)\n",
                timer.wall, timer.cpu);
    std::printf("window, timer + pipe watched wall %.3f s  driver cpu %.3f s (target < 0.5)\n",
                watched.wall, watched.cpu);
    std::printf("corvinel-build (console)     wall %.3f s  driver cpu %.3f s (target < 0.5)\n",
                commandLine.wall, commandLine.cpu);
    std::printf("pane lines at the end %zu\n", pane.lines().size());
    return 0;
}
