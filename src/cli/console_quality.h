#pragma once

#include <cstdio>
#include <filesystem>

#include "cli/command_line_options.h"

namespace corvinel::cli {

// --import SOURCE DIR: makes the project, prints each note of what could not
// be carried over and the new project file to out (UTF-8). Returns 0; file
// errors throw.
int importFromCommandLine(const CommandLineOptions& options,
                          const std::filesystem::path& themeLibrary, std::FILE* out);

// PROJECT --check: prints one line for each problem to out (UTF-8), as the
// Output pane shows them, and how many there were to err. Returns 1 when
// there was any, else 0, so a script can stop on it.
int checkFromCommandLine(const CommandLineOptions& options, std::FILE* out, std::FILE* err);

}  // namespace corvinel::cli
