#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace corvinel::text {
class IniFile;
}

namespace corvinel::core {

class ProgramFolder;

inline constexpr const char* kOptionSection = "Option";
inline constexpr const char* kGestureSection = "Gesture";
inline constexpr const char* kHotKeySection = "HotKey";

// What the capture command does first.
enum class CaptureStart : std::int32_t {
    TrayIconOnly = 0,
    FullScreen = 1,
    ActiveWindow = 2,
    Rectangle = 3,
    Control = 4,
};

// "Setting.ini" [Option] and [Gesture] switches, with the values used at
// start-up when a key is missing. Texts are Shift_JIS bytes.
struct AppSettings {
    std::string WorkShop;
    std::string BodyEditor;
    bool NoCloseInfo = false;
    bool NoEndCapture = false;
    std::string javaHelpViewer;  // "hsviewer.jar"
    std::string jar;
    std::string HTML2XDir;
    std::int32_t Capinfo = 0;
    bool CheckNBHeader = false;
    // Missing: each toolbar keeps its own setting, the toolbar library its own.
    std::optional<bool> SmoothDrag;
    std::optional<bool> SmoothDock;
    bool FixToolbar = true;
    std::string TBXTheme = "OfficeXP";
    std::string Dexplorepath;
    std::string ActiveEditor;

    bool Ges = true;
    std::int32_t gestureWidth = 40;
};

AppSettings readAppSettings(const text::IniFile& file);

// The user's "Setting.ini", else the program folder's; a missing file gives
// every default.
AppSettings loadAppSettings(const ProgramFolder& programFolder);

}  // namespace corvinel::core
