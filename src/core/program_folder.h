#pragma once

#include <filesystem>

namespace corvinel::core {

// The folder that holds Setting.ini, Settings/, Theme/, Project/ and the
// translator: CORVINEL_HOME when set, else the running executable's folder.
std::filesystem::path programFolder();

}  // namespace corvinel::core
