#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/commands.h"

namespace corvinel::text {
class IniFile;
}

namespace corvinel::core {

// One row of the shortcut or the gesture list. Texts are Shift_JIS bytes.
struct CommandSetting {
    const CommandInfo* command;
    std::string key;    // category + "-" + caption
    std::string value;  // as read, or as edited
};

// The symbols the gesture editor's buttons append: up, right, left, down,
// wheel down, wheel up.
enum class GestureSymbol { Up, Right, Left, Down, WheelDown, WheelUp };

// The symbol's Shift_JIS bytes ("↑", "→", "←", "↓", "▽", "△").
std::string gestureSymbolText(GestureSymbol symbol);

// What the options dialog shows and edits of "Setting.ini". A key missing
// from the file shows empty, unticked or entry 0, except the gesture switch
// and width, which show the values in effect. Texts are Shift_JIS bytes.
class OptionsForm final {
  public:
    struct Values {
        std::string WorkShop;
        std::string BodyEditor;
        bool NoCloseInfo = false;
        bool NoEndCapture = false;
        bool CheckNBHeader = false;
        bool SmoothDrag = false;
        bool SmoothDock = false;
        bool FixToolbar = false;
        std::int32_t Capinfo = 0;    // entry of the five capture texts
        std::string javaHelpViewer;  // "hsviewer.jar"
        std::string jar;
        std::string HTML2XDir;
        std::string Dexplorepath;
        std::string TBXTheme;  // one of looks(), or empty when none is selected
        bool Ges = true;
        std::int32_t gestureWidth = 40;
    };

    static constexpr std::int32_t kCaptureChoices = 5;

    // currentShortcuts: each command's shortcut now, in command-list order.
    // looks: the looks to choose from; lookInUse is shown when TBXTheme is
    // missing. Look names match without regard to case.
    OptionsForm(const text::IniFile& settings, std::span<const Shortcut> currentShortcuts,
                std::vector<std::string> looks, const std::string& lookInUse);

    Values values;

    const std::vector<std::string>& looks() const noexcept { return m_looks; }

    // Both lists sorted by their key as shown.
    const std::vector<CommandSetting>& hotKeys() const noexcept { return m_hotKeys; }
    const std::vector<CommandSetting>& gestures() const noexcept { return m_gestures; }

    // An edited shortcut is written in the text form ("Shift+Ctrl+N").
    void setShortcut(std::size_t index, const Shortcut& shortcut);

    // The gesture editor: selecting an entry shows its gesture; every edit
    // goes back into the selected entry at once.
    void selectGesture(std::size_t index);
    std::optional<std::size_t> selectedGesture() const noexcept { return m_selectedGesture; }
    const std::string& gestureEditor() const noexcept { return m_gestureEditor; }
    void appendGesture(GestureSymbol symbol);
    void removeLastGestureSymbol();  // "BS"
    void clearGesture();             // "CL"

    // OK: [Option] in its fixed order, then [HotKey] and [Gesture] in the
    // lists' order, over what the file already holds.
    void writeTo(text::IniFile& settings) const;
    // Reads the file again, writes the form into it and saves it atomically;
    // throws text::FileError naming the file.
    void save(const std::filesystem::path& settingFile) const;

  private:
    void setGestureEditor(std::string text);

    std::vector<std::string> m_looks;
    std::vector<CommandSetting> m_hotKeys;
    std::vector<CommandSetting> m_gestures;
    std::optional<std::size_t> m_selectedGesture;
    std::string m_gestureEditor;
};

}  // namespace corvinel::core
