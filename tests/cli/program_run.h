#pragma once

#include <chrono>
#include <string>

#include "compile/child_process.h"

namespace corvinel::cli {

// How a program ended and what it printed on its standard output (with its
// errors too when the launch sends them there).
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs a program to its end, or until limit has passed, reading its output
// as it comes so a full pipe never stops it.
inline ProgramRun runToEnd(const compile::ProcessLaunch& launch, std::chrono::seconds limit) {
    compile::ChildProcess child(launch);
    ProgramRun result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while ((!child.hasEnded() || !child.outputClosed()) &&
           std::chrono::steady_clock::now() < deadline) {
        child.waitForActivity(std::chrono::milliseconds(100));
        child.readAvailable(result.output);
    }
    child.readAvailable(result.output);
    result.status = child.exitStatus().value_or(-1);
    return result;
}

}  // namespace corvinel::cli
