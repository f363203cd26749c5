/*
 * Finds windows, copies the screen and converts rectangles between device pixels and Qt's logical
 * coordinates. makeDesktopWindows picks the X server finder when the session is X11, and otherwise
 * a finder that sees only this program's widgets and gives their frames in device pixels through
 * deviceRect. Screen grabs come back with a ratio of 1, and grabScreenArea picks the screen by the
 * area's centre and crops in that screen's own pixels. Both conversions keep a screen's top-left
 * corner fixed and scale offsets from it by that screen's ratio.
 */
#include "tools/ui/desktop_windows.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "tools/ui/x11_desktop.h"

namespace corvinel::tools::ui {

namespace {

// A screen's place in device pixels: Qt keeps a screen's corner unscaled and
// scales only its size.
QRect nativeGeometry(const QScreen& screen) {
    const QRect logical = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    return {logical.topLeft(),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

// Matches against each screen's corner with its scaled size, so device-pixel points are tested in
// the right space; null when no screen holds the point.
QScreen* screenHoldingDevicePoint(QPoint point) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (nativeGeometry(*screen).contains(point)) {
            return screen;
        }
    }
    return nullptr;
}

QScreen* screenHoldingLogicalPoint(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QImage screenImage(QScreen& screen) {
    QImage image = screen.grabWindow(0).toImage();
    // The grab's pixels are marked as unscaled, so one image pixel stands for one device pixel, as
    // the rectangles here expect.
    image.setDevicePixelRatio(1);
    return image;
}

// This program's windows only: what Qt knows without the window system.
class OwnWindows final : public DesktopWindows {
  public:
    std::optional<ScreenWindow> activeWindow() override {
        return windowOf(QApplication::activeWindow());
    }

    std::optional<ScreenWindow> windowUnderPointer() override {
        // The widget under the logical cursor position is hit, but its top-level window is what is
        // reported.
        QWidget* widget = QApplication::widgetAt(QCursor::pos());
        return windowOf(widget != nullptr ? widget->window() : nullptr);
    }

  private:
    static std::optional<ScreenWindow> windowOf(QWidget* window) {
        if (window == nullptr || !window->isVisible()) {
            return std::nullopt;
        }
        return ScreenWindow{window->winId(), deviceRect(window->frameGeometry())};
    }
};

}  // namespace

std::unique_ptr<DesktopWindows> makeDesktopWindows() {
    if (auto x11 = X11Desktop::ofSession()) {
        return std::make_unique<X11Windows>(*x11);
    }
    return std::make_unique<OwnWindows>();
}

QImage grabFullScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screenImage(*screen) : QImage();
}

QImage grabScreenArea(const QRect& area) {
    QScreen* screen = screenHoldingDevicePoint(area.center());
    if (screen == nullptr || area.isEmpty()) {
        return {};
    }
    const QImage whole = screenImage(*screen);
    // Example: area (1930,10,100,50) on a screen whose corner is (1920,0) becomes (10,10,100,50)
    // on its image, then is clipped to the image.
    const QRect onScreen = area.translated(-nativeGeometry(*screen).topLeft()) & whole.rect();
    // QImage::copy of a null rectangle would copy the whole screen.
    return onScreen.isEmpty() ? QImage() : whole.copy(onScreen);
}

QRect logicalRect(const QRect& device) {
    const QScreen* screen = screenHoldingDevicePoint(device.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const qreal ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    // Example with ratio 2 and origin (1920,0): device point (2120,100) gives (1920,0) +
    // (200,100)/2 = (2020,50); QPoint divided by qreal rounds each coordinate.
    const auto toLogical = [&](QPoint p) { return origin + (p - origin) / ratio; };
    return {toLogical(device.topLeft()),
            QSize(qRound(device.width() / ratio), qRound(device.height() / ratio))};
}

QRect deviceRect(const QRect& logical) {
    const QScreen* screen = screenHoldingLogicalPoint(logical.center());
    const qreal ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    // The inverse: logical (2020,50) gives (1920,0) + (100,50)*2 = (2120,100).
    return {origin + (logical.topLeft() - origin) * ratio,
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

}  // namespace corvinel::tools::ui
