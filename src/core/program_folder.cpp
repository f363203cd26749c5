#include "core/program_folder.h"

#include <cstdlib>

namespace corvinel::core {

std::filesystem::path programFolder() {
    if (const char* home = std::getenv("CORVINEL_HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::absolute(home);
    }
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path();
    }
    return executable.parent_path();
}

}  // namespace corvinel::core
