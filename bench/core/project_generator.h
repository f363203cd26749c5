#pragma once

#include <cstddef>
#include <filesystem>

namespace corvinel::bench {

// Writes a synthetic project of nodeCount nodes into folder (created): the
// project file "Bench.cprj", "Contents.tdb", one topic file per node and
// the theme "Default", whose header and footer give every page the frame
// <html><head><title>…</title></head><body>…</body></html>. Headers nest
// three deep with topics under the deepest ones; titles are Shift_JIS; topic
// bodies are about 2 KiB. Returns the project file.
std::filesystem::path generateProject(const std::filesystem::path& folder, std::size_t nodeCount);

}  // namespace corvinel::bench
