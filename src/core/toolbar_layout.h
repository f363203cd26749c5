#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvinel::text {
class IniFile;
}

namespace corvinel::core {

// Places kept in "Settings/tbpos.ini", one section per toolbar or panel named
// after its component, and "Wnd" for the main window. Reading takes every
// missing key from the current placement.

struct ToolbarPlacement {
    std::int32_t floatTop = 0;   // "FlortY" in the file
    std::int32_t floatLeft = 0;  // "FlortX"
    bool Float = false;
    std::int32_t FloatW = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Row = 0;
    std::int32_t Pos = 0;
    std::string DockName;  // empty while floating
    bool Visible = true;
    friend bool operator==(const ToolbarPlacement&, const ToolbarPlacement&) = default;
};

struct PanelPlacement {
    std::int32_t floatTop = 0;
    std::int32_t floatLeft = 0;
    std::int32_t SplitWidth = 0;
    std::int32_t SplitHeight = 0;
    bool Float = false;
    std::int32_t FloatW = 0;
    std::int32_t FloatH = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Row = 0;
    std::int32_t Pos = 0;
    std::string DockName;
    bool Visible = true;
    friend bool operator==(const PanelPlacement&, const PanelPlacement&) = default;
};

struct WindowPlacement {
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

inline constexpr const char* kWindowSection = "Wnd";

ToolbarPlacement readToolbarPlacement(const text::IniFile& file, std::string_view name,
                                      const ToolbarPlacement& current);
PanelPlacement readPanelPlacement(const text::IniFile& file, std::string_view name,
                                  const PanelPlacement& current);
WindowPlacement readWindowPlacement(const text::IniFile& file, const WindowPlacement& current);

// Writes the keys in the order the file keeps them; other sections stay.
void writeToolbarPlacement(text::IniFile& file, std::string_view name,
                           const ToolbarPlacement& placement);
void writePanelPlacement(text::IniFile& file, std::string_view name,
                         const PanelPlacement& placement);
void writeWindowPlacement(text::IniFile& file, const WindowPlacement& placement);

}  // namespace corvinel::core
