/*
 * Reads and writes the placements of toolbars, panels and the main window in an ini file. Toolbars
 * and panels each use a section named by the caller, and the window uses kWindowSection. One key
 * list per placement type, chosen at compile time, drives both reading and writing, so both use
 * the same keys in the same order. Reading starts from the current placement and fills in a copy,
 * so keys missing from the file keep their current values.
 */
#include "core/toolbar_layout.h"

#include <type_traits>

#include "text/ini_file.h"

namespace corvinel::core {

namespace {

// The keys of each section in the order they are written.
template <typename Placement, typename Visit>
void forEachKey(Placement& p, Visit visit) {
    using Plain = std::remove_const_t<Placement>;
    if constexpr (std::is_same_v<Plain, ToolbarPlacement>) {
        // These key strings are what the file holds. Changing one leaves the stored values unread
        // and writes them under the new name.
        visit("FlortY", p.floatTop);
        visit("FlortX", p.floatLeft);
        visit("Float", p.Float);
        visit("FloatW", p.FloatW);
        visit("Width", p.Width);
        visit("Height", p.Height);
        visit("Row", p.Row);
        visit("Pos", p.Pos);
        visit("DockName", p.DockName);
        visit("Visible", p.Visible);
    } else if constexpr (std::is_same_v<Plain, PanelPlacement>) {
        visit("FlortY", p.floatTop);
        visit("FlortX", p.floatLeft);
        visit("SplitWidth", p.SplitWidth);
        visit("SplitHeight", p.SplitHeight);
        visit("Float", p.Float);
        visit("FloatW", p.FloatW);
        visit("FloatH", p.FloatH);
        visit("Width", p.Width);
        visit("Height", p.Height);
        visit("Row", p.Row);
        visit("Pos", p.Pos);
        visit("DockName", p.DockName);
        visit("Visible", p.Visible);
    } else {
        // Any other type reaches this branch and must have Top, Left, Width and Height, as
        // WindowPlacement does.
        visit("Top", p.Top);
        visit("Left", p.Left);
        visit("Width", p.Width);
        visit("Height", p.Height);
    }
}

template <typename Placement>
Placement readSection(const text::IniFile& file, std::string_view section, Placement placement) {
    forEachKey(placement,
               [&](const char* key, auto& field) { text::readField(file, section, key, field); });
    return placement;
}

template <typename Placement>
void writeSection(text::IniFile& file, std::string_view section, const Placement& placement) {
    forEachKey(placement, [&](const char* key, const auto& field) {
        text::writeField(file, section, key, field);
    });
}

}  // namespace

ToolbarPlacement readToolbarPlacement(const text::IniFile& file, std::string_view name,
                                      const ToolbarPlacement& current) {
    return readSection(file, name, current);
}

PanelPlacement readPanelPlacement(const text::IniFile& file, std::string_view name,
                                  const PanelPlacement& current) {
    return readSection(file, name, current);
}

WindowPlacement readWindowPlacement(const text::IniFile& file, const WindowPlacement& current) {
    return readSection(file, kWindowSection, current);
}

void writeToolbarPlacement(text::IniFile& file, std::string_view name,
                           const ToolbarPlacement& placement) {
    writeSection(file, name, placement);
}

void writePanelPlacement(text::IniFile& file, std::string_view name,
                         const PanelPlacement& placement) {
    writeSection(file, name, placement);
}

void writeWindowPlacement(text::IniFile& file, const WindowPlacement& placement) {
    writeSection(file, kWindowSection, placement);
}

}  // namespace corvinel::core
