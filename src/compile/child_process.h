#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/unique_fd.h"

namespace corvinel::compile {

// Where a child's standard output (and standard error) go.
enum class ChildOutput {
    Capture,            // output into a pipe the caller reads; standard error discarded
    CaptureWithErrors,  // output and standard error each into a pipe the caller reads
    Inherit,            // both to the caller's own, as a tool "shown normally"
    Discard,            // both to /dev/null, as a hidden tool
};

struct ProcessLaunch {
    // arguments[0] is the program's path, run as it is: no search, no shell.
    std::vector<std::string> arguments = {};
    // Empty: the caller's current folder.
    std::filesystem::path workingFolder = {};
    // Set in the child's copy of the caller's environment.
    std::vector<std::pair<std::string, std::string>> environment = {};
    ChildOutput output = ChildOutput::Capture;
};

// A started program. Standard input is an empty pipe already at its end, so a
// tool that asks for input reads nothing instead of waiting forever. Every
// descriptor is owned here; none leaks into the child beyond 0, 1 and 2.
class ChildProcess final {
  public:
    // Throws text::FileError naming the program when it cannot be started.
    explicit ChildProcess(const ProcessLaunch& launch);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running is ended, unless it was detached.
    ~ChildProcess();

    // The status of a child that something else waited for: it ended, how is lost.
    static constexpr int kUnknownStatus = -1;

    pid_t pid() const noexcept { return m_pid; }

    // Appends every byte now waiting in the output pipe to buffer without
    // blocking, up to limit bytes; returns how many were read.
    std::size_t readAvailable(std::string& buffer, std::size_t limit = SIZE_MAX);
    // The same for the standard error pipe (CaptureWithErrors only).
    std::size_t readAvailableErrors(std::string& buffer, std::size_t limit = SIZE_MAX);
    // Whether the output pipe has reached its end (always true unless captured).
    bool outputClosed() const noexcept { return !m_output; }
    // The pipes' read ends, for an event loop to watch; -1 once closed.
    int outputDescriptor() const noexcept { return m_output.get(); }
    int errorDescriptor() const noexcept { return m_errors.get(); }

    // Zero-timeout check whether the child has ended; reaps it when it has.
    bool hasEnded();
    // The exit code, 128 + the signal that ended it, or kUnknownStatus;
    // none while running.
    std::optional<int> exitStatus() const noexcept { return m_status; }

    // Sleeps until output or errors wait, the child ends, or the timeout passes.
    void waitForActivity(std::chrono::milliseconds timeout);

    // The child is left running when this object goes; it is waited for,
    // so as not to stay a zombie, when the next child starts or at
    // reapDetached().
    void detach() noexcept { m_detached = true; }
    static void reapDetached();

  private:
    pid_t m_pid = -1;
    text::UniqueFd m_output;
    text::UniqueFd m_errors;
    text::UniqueFd m_pidFd;
    std::optional<int> m_status;
    bool m_detached = false;
};

}  // namespace corvinel::compile
