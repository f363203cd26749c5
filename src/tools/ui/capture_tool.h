#pragma once

#include <QIcon>
#include <QImage>
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/app_settings.h"
#include "core/ui/dialog_with_help.h"
#include "core/ui/user_prompts.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace corvinel::tools::ui {

class DesktopWindows;
class GlobalHotKeys;

enum class CaptureKind { FullScreen, ActiveWindow, Rectangle, Control };

// The hot keys on Print Screen, by the ids the tool registers them with.
inline constexpr int kFullScreenKey = 5484;    // Ctrl+Print Screen
inline constexpr int kActiveWindowKey = 5485;  // Print Screen
inline constexpr int kRectangleKey = 5486;     // Alt+Print Screen
inline constexpr int kControlKey = 5487;       // Shift+Print Screen

// The screen capture tool. Active, it sits in the notification area with
// CapturePopup and holds the Print Screen hot keys; the main window hides
// unless NoEndCapture keeps it. Each capture opens TCaptureTool. Where the
// desktop has no notification area the window stays and CapturePopup's items
// stand in the fallback menu instead, so the tool never becomes unreachable.
class CaptureTool final : public QObject {
    Q_OBJECT

  public:
    struct Places {
        QWidget& window;         // the main window
        QMenu& fallbackMenu;     // the tools menu
        QAction* fallbackAfter;  // the items go below this entry
    };
    using ProjectFolder = std::function<std::filesystem::path()>;
    // Gives each dialog the tool opens its prompts and help.
    using PrepareDialog = std::function<void(core::ui::DialogWithHelp&)>;

    CaptureTool(Places places, const core::AppSettings& settings, ProjectFolder projectFolder,
                core::ui::UserPrompts& prompts, QIcon trayPicture, PrepareDialog prepare);
    // Lets go of the hot keys and the tray; the window is left as it is.
    ~CaptureTool() override;

    bool isActive() const noexcept { return m_active; }
    // aacCaptureExecute: hide, hot keys, tray icon (or menu items), then Capinfo's capture.
    void start();
    // CaptureEndClick: the hot keys and the tray go, the window comes back.
    void end();
    // One capture and its dialog; a capture while another's is open is ignored.
    void capture(CaptureKind kind);

    QMenu& popup() const noexcept { return *m_popup; }
    // The hot keys the X server gave the tool while it is active.
    const std::vector<int>& heldHotKeys() const noexcept { return m_heldKeys; }

  private:
    void addPopupItem(const char* objectName, const QString& caption, CaptureKind kind);
    void showTray();
    void offerInMenu();
    void withdrawFromMenu();
    void grabHotKeys();
    void hotKeyPressed(int id);
    void captureFirst(core::CaptureStart first);
    // The picture of the kind; none when the capture was cancelled or failed (told).
    std::optional<QImage> take(CaptureKind kind);
    std::optional<QImage> screen();

    Places m_places;
    const core::AppSettings& m_settings;
    ProjectFolder m_projectFolder;
    core::ui::UserPrompts& m_prompts;
    QIcon m_trayPicture;
    PrepareDialog m_prepare;
    QMenu* m_popup = nullptr;
    QAction* m_menuEnd = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    GlobalHotKeys* m_hotKeys = nullptr;
    std::unique_ptr<DesktopWindows> m_desktop;
    std::vector<int> m_heldKeys;
    std::optional<bool> m_quitOnLastWindowClosed;  // kept while the window hides
    bool m_active = false;
    bool m_capturing = false;
    bool m_toldNoHotKeys = false;
};

}  // namespace corvinel::tools::ui
