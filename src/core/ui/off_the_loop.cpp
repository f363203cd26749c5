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

void saveOffTheLoop(Project& project, const Project::StoreEditingBody& storeEditingBody) {
    project.storeEditingBody(storeEditingBody);
    const std::uint64_t revision = project.revision();
    waitOffTheLoop([copy = project.detachedCopy()] { copy->save(); });
    project.markSaved(revision);
}

}  // namespace corvinel::core::ui
