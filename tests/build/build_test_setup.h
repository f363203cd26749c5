#pragma once

#include <chrono>
#include <filesystem>

#include "support/temp_folder.h"
#include "text/lines.h"

namespace corvinel::build {

// Names every build test uses.
using namespace std::chrono_literals;
using testing::sjis;
using text::Lines;

// The stand-in tools and folders the build tests run.
inline const std::filesystem::path kFixtures = CORVINEL_BUILD_FIXTURES;

}  // namespace corvinel::build
