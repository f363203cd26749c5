#pragma once

#include <cstdio>
#include <filesystem>

#include "cli/command_line_options.h"
#include "core/program_folder.h"

namespace corvinel::cli {

// The compile command without a window: opens the project, takes the tool
// paths from the options or the Setting.ini that programFolder reads, prints the Output
// pane's lines to out as they arrive (the tool's standard error lines to err)
// and everything else to err. Returns the
// exit status: 0, or 1 when a check failed, a tool could not start, ended
// with a status other than 0 or without making its file. File errors throw.
int compileFromCommandLine(const CommandLineOptions& options,
                           const core::ProgramFolder& programFolder, std::FILE* out,
                           std::FILE* err);

}  // namespace corvinel::cli
