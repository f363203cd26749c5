/*
 * Runs the writing of the help type's format files off the event loop and waits for the result.
 * The lambda captures the project's detachedCopy() and a copy of the settings by value, so the
 * worker uses its own data rather than the window's live project.
 */
#include "compile/ui/format_files_off_the_loop.h"

#include "core/ui/off_the_loop.h"
#include "outputs/output_project.h"

namespace corvinel::compile::ui {

outputs::FormatFiles writeFormatFilesOffTheLoop(std::int32_t helpType, const core::Project& project,
                                                const core::AppSettings& settings) {
    return core::ui::waitOffTheLoop([helpType, copy = project.detachedCopy(), settings] {
        return outputs::writeFormatFiles(helpType,
                                         outputs::OutputProject::withAppSettings(*copy, settings));
    });
}

}  // namespace corvinel::compile::ui
