/*
 * Tracks running waits off the event loop with a counter that nested waits raise in turn. Saves a
 * project by writing a detached copy off the loop.
 */
#include "core/ui/off_the_loop.h"

#include <cstdint>

namespace corvinel::core::ui {

namespace {

// Only the window's thread waits, so a plain count is enough.
int g_waits = 0;

}  // namespace

detail::OffTheLoopScope::OffTheLoopScope() noexcept {
    ++g_waits;
}

detail::OffTheLoopScope::~OffTheLoopScope() {
    --g_waits;
}

bool waitingOffTheLoop() noexcept {
    return g_waits > 0;
}

std::vector<std::filesystem::path> saveOffTheLoop(
    Project& project, const Project::StoreEditingBody& storeEditingBody) {
    project.storeEditingBody(storeEditingBody);
    // Read after the editing body is stored, so only changes made during the write keep the
    // project modified.
    const std::uint64_t revision = project.revision();
    auto madeAnew = waitOffTheLoop([copy = project.detachedCopy()] { return copy->save(); });
    project.markSaved(revision);
    return madeAnew;
}

}  // namespace corvinel::core::ui
