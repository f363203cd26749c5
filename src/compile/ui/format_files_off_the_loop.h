#pragma once

#include <cstdint>

#include "core/app_settings.h"
#include "core/project.h"
#include "outputs/format_files.h"

namespace corvinel::compile::ui {

// The build's writing step as the window runs it: the help type's files and
// pages written from a detached copy of the project off the event loop.
outputs::FormatFiles writeFormatFilesOffTheLoop(std::int32_t helpType, const core::Project& project,
                                                const core::AppSettings& settings);

}  // namespace corvinel::compile::ui
