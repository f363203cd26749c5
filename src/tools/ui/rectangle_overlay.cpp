/*
 * Shows a frozen screen image full-screen as a modal dialog on which a left-button drag marks a
 * rectangle. A press sets both corners, moves change the far corner and repaint, and the release
 * accepts the dialog, after which area() reads the corners. Corners are kept in device pixels,
 * converted from the widget's logical positions by the window's ratio and back again for drawing.
 * The keyboard is grabbed while shown, so Esc reaches QDialog's reject.
 */
#include "tools/ui/rectangle_overlay.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace corvinel::tools::ui {

RectangleOverlay::RectangleOverlay(QImage screen, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_screen(std::move(screen)) {
    setObjectName(QStringLiteral("TSetCaptureForm"));
    setWindowTitle(QStringLiteral("矩形キャプチャ"));
    setAccessibleDescription(QStringLiteral("ドラッグで範囲を指定します。Escキーで中止します。"));
    setCursor(Qt::CrossCursor);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        // Placed on the primary screen, the one grabFullScreen copies, before going full screen.
        setGeometry(primary->geometry());
    }
    setWindowState(Qt::WindowFullScreen);
}

void RectangleOverlay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without a window manager nothing gives a new window the keyboard.
    activateWindow();
    grabKeyboard();
}

void RectangleOverlay::hideEvent(QHideEvent* event) {
    // Released before hiding, so no keyboard grab outlives the dialog.
    releaseKeyboard();
    QDialog::hideEvent(event);
}

PixelPoint RectangleOverlay::pixelAt(QPointF place) const {
    const qreal ratio = devicePixelRatioF();
    // Rounded to the nearest pixel; e.g. at ratio 1.5 the place (10.3, 20) gives (15, 30).
    return {static_cast<int>(std::lround(place.x() * ratio)),
            static_cast<int>(std::lround(place.y() * ratio))};
}

void RectangleOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The image is stretched over the logical rectangle, which puts one image pixel on each device
    // pixel when the ratios agree.
    painter.drawImage(rect(), m_screen);
    if (m_dragging) {
        // An outline that inverts what lies below shows on any screen.
        const qreal ratio = devicePixelRatioF();
        const PixelRect area = areaBetween(m_from, m_to);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        // Dividing by the ratio puts the outline on the stored device pixels; at ratio 2, left 100
        // is drawn at 50.
        painter.drawRect(
            QRectF(area.left / ratio, area.top / ratio, area.width / ratio, area.height / ratio));
    }
}

void RectangleOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_from = m_to = pixelAt(event->position());
        m_dragging = true;
        update();
    }
}

void RectangleOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        m_to = pixelAt(event->position());
        update();
    }
}

void RectangleOverlay::mouseReleaseEvent(QMouseEvent* event) {
    // A release of another button, or one without a press here, changes nothing.
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_to = pixelAt(event->position());
        m_dragging = false;
        accept();
    }
}

}  // namespace corvinel::tools::ui
