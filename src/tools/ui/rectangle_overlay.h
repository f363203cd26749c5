#pragma once

#include <QDialog>
#include <QImage>

#include "tools/capture_geometry.h"

namespace corvinel::tools::ui {

// TSetCaptureForm: the screen as it was, over the whole screen, on which a
// drag with the left button marks the area to capture; the release ends it
// and Esc cancels.
class RectangleOverlay final : public QDialog {
    Q_OBJECT

  public:
    explicit RectangleOverlay(QImage screen, QWidget* parent = nullptr);
    // The marked area in the picture's pixels; empty until a drag ended.
    PixelRect area() const noexcept { return areaBetween(m_from, m_to); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    PixelPoint pixelAt(QPointF place) const;

    QImage m_screen;
    PixelPoint m_from;
    PixelPoint m_to;
    bool m_dragging = false;
};

}  // namespace corvinel::tools::ui
