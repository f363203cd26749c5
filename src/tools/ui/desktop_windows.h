#pragma once

#include <QImage>
#include <QRect>
#include <QWindow>
#include <memory>
#include <optional>

namespace corvinel::tools::ui {

// A window on the screen with its outer rectangle (frame and border
// included), in device pixels of the whole desktop.
struct ScreenWindow {
    WId id = 0;
    QRect frame;
    friend bool operator==(const ScreenWindow&, const ScreenWindow&) = default;
};

// What the captures ask of the desktop about its windows.
class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;
    // The window in front, any program's; none when no window is.
    virtual std::optional<ScreenWindow> activeWindow() = 0;
    // The window under the pointer or, where it has one there, its child
    // window one level down.
    virtual std::optional<ScreenWindow> windowUnderPointer() = 0;
};

// The X server's windows in an X11 session, else only this program's own.
std::unique_ptr<DesktopWindows> makeDesktopWindows();

// The primary screen whole, in device pixels; null when the platform
// cannot copy the screen.
QImage grabFullScreen();
// That area of the screen holding its centre, in device pixels; null when
// it lies on no screen or the screen cannot be copied.
QImage grabScreenArea(const QRect& area);

// Device pixels and Qt's scaled window places, converted on the screen
// that holds the rectangle.
QRect logicalRect(const QRect& deviceRect);
QRect deviceRect(const QRect& logicalRect);

}  // namespace corvinel::tools::ui
