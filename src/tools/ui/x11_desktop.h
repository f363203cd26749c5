#pragma once

#include <cstdint>
#include <optional>

#include "tools/ui/desktop_windows.h"

struct xcb_connection_t;

namespace corvinel::tools::ui {

// Qt's own connection to the X server and the root window of its screen.
struct X11Desktop {
    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;

    // None unless the program runs on Qt's xcb platform.
    static std::optional<X11Desktop> ofSession();
};

// Any program's windows, asked of the X server.
class X11Windows final : public DesktopWindows {
  public:
    explicit X11Windows(X11Desktop desktop);

    // The window manager's active window with its frame; without a window
    // manager the window holding the keyboard focus.
    std::optional<ScreenWindow> activeWindow() override;
    std::optional<ScreenWindow> windowUnderPointer() override;

  private:
    std::uint32_t activeOrFocused() const;
    // The window's ancestor just below the root: its frame under a window manager.
    std::uint32_t topLevelOf(std::uint32_t window) const;
    std::optional<ScreenWindow> shownWindow(std::uint32_t window) const;
    std::uint32_t childUnderPointer(std::uint32_t window) const;

    X11Desktop m_desktop;
    std::uint32_t m_activeWindowAtom = 0;
};

}  // namespace corvinel::tools::ui
