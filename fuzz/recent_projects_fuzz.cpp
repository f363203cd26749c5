// Any Settings/ReOpen.db loads; the list it gives saves to a file that
// loads back to the same list, and the menu never shows more than eleven.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/recent_projects.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const auto folder = fuzz::scratchFolder("recent-projects");
    text::writeFileAtomic(folder / "ReOpen.db", {reinterpret_cast<const char*>(data), size});
    const auto first = core::RecentProjects::load(folder / "ReOpen.db");
    first.save(folder / "saved" / "ReOpen.db");
    const auto again = core::RecentProjects::load(folder / "saved" / "ReOpen.db");
    fuzz::require(again.paths() == first.paths());
    const auto entries =
        core::recentProjectEntries(first.paths(), [](const std::string&) { return true; });
    fuzz::require(entries.size() <= 11 && entries.size() <= first.paths().size());
    core::RecentProjects moved = first;
    moved.moveToFront(first.paths().empty() ? std::string_view("x") : first.paths().back());
    fuzz::require(moved.paths().size() <= first.paths().size() + 1);
    return 0;
}
