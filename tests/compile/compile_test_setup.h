#pragma once

#include <chrono>
#include <filesystem>

#include "support/temp_folder.h"
#include "text/lines.h"

namespace corvinel::compile {

// Names every build test uses.
using namespace std::chrono_literals;
using testing::sjis;
using text::Lines;

// The stand-in tools and folders the build tests run.
inline const std::filesystem::path kFixtures = CORVINEL_COMPILE_FIXTURES;

}  // namespace corvinel::compile
