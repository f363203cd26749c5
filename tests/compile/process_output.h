#pragma once

#include <chrono>
#include <string>

#include "compile/child_process.h"

namespace corvinel::compile {

// Everything the child writes until it ends, read as the driver reads it.
inline std::string outputToEnd(ChildProcess& child) {
    std::string output;
    while (!child.hasEnded()) {
        child.waitForActivity(std::chrono::seconds(1));
        child.readAvailable(output);
    }
    child.readAvailable(output);
    return output;
}

inline std::string outputToEnd(const ProcessLaunch& launch) {
    ChildProcess child(launch);
    return outputToEnd(child);
}

}  // namespace corvinel::compile
