// Any Settings/tbpos.ini: the placements read from it write into a new file
// that reads back to the same placements.
#include <cstddef>
#include <cstdint>

#include "core/toolbar_layout.h"
#include "fuzz_files.h"
#include "text/ini_file.h"

// Each run parses the input bytes as an ini file, reads three placements from it, writes them into
// a fresh file, parses that file's text back and requires the same placements.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const auto file = text::IniFile::parse({reinterpret_cast<const char*>(data), size});
    // The empty defaults mean a key that is missing or unreadable in the input takes the default
    // placement's value.
    const core::ToolbarPlacement toolbar = core::readToolbarPlacement(file, "TBFile", {});
    const core::PanelPlacement panel = core::readPanelPlacement(file, "DockTree", {});
    const core::WindowPlacement window = core::readWindowPlacement(file, {});

    text::IniFile written;
    core::writeToolbarPlacement(written, "TBFile", toolbar);
    core::writePanelPlacement(written, "DockTree", panel);
    core::writeWindowPlacement(written, window);
    // The placements are read back from the serialized text, so the check covers writing,
    // serializing and parsing together.
    const auto reread = text::IniFile::parse(written.serialize());
    core::ToolbarPlacement otherToolbar;
    // The fallback's Visible is the opposite of the one that was read, so if Visible is not
    // written, the reread value differs and the check fails.
    otherToolbar.Visible = !toolbar.Visible;
    fuzz::require(core::readToolbarPlacement(reread, "TBFile", otherToolbar) == toolbar);
    fuzz::require(core::readPanelPlacement(reread, "DockTree", {}) == panel);
    fuzz::require(core::readWindowPlacement(reread, {}) == window);
    return 0;
}
