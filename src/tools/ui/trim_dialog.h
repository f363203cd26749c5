#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "core/ui/dialog_with_help.h"
#include "tools/capture_geometry.h"

class QScrollArea;

namespace corvinel::tools::ui {

// The picture at its own size, on which a drag marks the area to keep. The
// keyboard does the same: the arrows move a point (with Shift ten pixels),
// Space or Enter sets the first corner and then the second.
class TrimImage final : public QWidget {
    Q_OBJECT

  public:
    explicit TrimImage(QImage picture, QWidget* parent = nullptr);
    void clearMark();

  signals:
    // The marked area, on the picture, in its pixels.
    void areaMarked(tools::PixelRect area);
    // The keyboard's point moved to this place of the widget.
    void pointMoved(QPoint place);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    PixelPoint pixelAt(QPointF place) const;
    QPointF placeOf(PixelPoint pixel) const;
    void begin(PixelPoint corner);
    void finish(PixelPoint corner);

    QImage m_picture;
    PixelPoint m_from;
    PixelPoint m_to;
    PixelPoint m_keyPoint;
    bool m_marking = false;
    bool m_markShown = false;
};

// TTrimForm: the area of the picture to keep, chosen with the mouse and
// confirmed; closing the window cancels.
class TrimDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    explicit TrimDialog(QImage picture, QWidget* parent = nullptr);
    // Set once accepted.
    std::optional<PixelRect> area() const noexcept { return m_area; }

  private:
    void confirm(PixelRect area);

    TrimImage* m_image = nullptr;
    QScrollArea* m_scroll = nullptr;
    std::optional<PixelRect> m_area;
};

}  // namespace corvinel::tools::ui
