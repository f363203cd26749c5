#pragma once
// Scratch files for targets whose parser reads a path: one folder per
// process, in memory where /dev/shm exists, so a run does not wear the disk.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "text/files.h"

namespace corvinel::fuzz {

inline const std::filesystem::path& scratchFolder(std::string_view target) {
    static const std::filesystem::path folder = [target] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        auto path = base / ("corvinel-" + std::string(target) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        static const std::filesystem::path removed = path;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return path;
    }();
    return folder;
}

inline void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace corvinel::fuzz
