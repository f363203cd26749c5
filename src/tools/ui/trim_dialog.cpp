/*
 * Shows a picture at one image pixel per device pixel inside a scroll area and lets the user mark
 * a rectangle on it with the mouse or the keyboard, then asks to confirm it. TrimImage keeps
 * corners in picture pixels: begin sets both corners, moves change the second, and finish sends
 * the area, clipped to the picture, through areaMarked. TrimDialog answers that signal in confirm,
 * keeping the area and accepting on a yes, and otherwise clearing the mark so the user can try
 * again. Keyboard moves also send the point's widget position so the dialog can scroll it into
 * view.
 */
#include "tools/ui/trim_dialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace corvinel::tools::ui {

using core::ui::named;

namespace {

// The arrow step with Shift, in picture pixels.
constexpr int kBigStep = 10;

// Example: a 1000×600 picture at ratio 2 needs a 500×300 widget.
QSize logicalSize(const QImage& picture, qreal ratio) {
    return {qRound(picture.width() / ratio), qRound(picture.height() / ratio)};
}

// A screen reader names the picture one marks on as a picture, not as an empty pane.
QAccessibleInterface* trimImageAccessible(const QString&, QObject* object) {
    // The factory is asked about every object; null leaves all other widgets to Qt's default.
    if (auto* image = qobject_cast<TrimImage*>(object)) {
        return new QAccessibleWidget(image, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

TrimImage::TrimImage(QImage picture, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)) {
    // The function-local static installs the factory once per process, however many images are
    // made.
    static const bool accessible = (QAccessible::installFactory(trimImageAccessible), true);
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("ExportImage"));
    setAccessibleName(QStringLiteral("切り取る範囲"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // A fixed size makes the scroll area scroll rather than shrink the picture; the ratio is read
    // once, here.
    setFixedSize(logicalSize(m_picture, devicePixelRatioF()));
}

void TrimImage::clearMark() {
    m_marking = false;
    m_markShown = false;
    update();
}

PixelPoint TrimImage::pixelAt(QPointF place) const {
    const qreal ratio = devicePixelRatioF();
    // Floor gives the pixel under the point; e.g. at ratio 1.5 the place 9.9 gives 14.85, so pixel
    // 14.
    return {static_cast<int>(std::floor(place.x() * ratio)),
            static_cast<int>(std::floor(place.y() * ratio))};
}

QPointF TrimImage::placeOf(PixelPoint pixel) const {
    const qreal ratio = devicePixelRatioF();
    return {pixel.x / ratio, pixel.y / ratio};
}

void TrimImage::begin(PixelPoint corner) {
    m_from = m_to = corner;
    m_marking = true;
    m_markShown = true;
    update();
}

void TrimImage::finish(PixelPoint corner) {
    m_to = corner;
    m_marking = false;
    update();
    // Clipped to the picture's size, since the mouse can be released outside the widget and give
    // corners beyond it.
    emit areaMarked(clippedTo(areaBetween(m_from, m_to), {m_picture.width(), m_picture.height()}));
}

void TrimImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_picture);
    // Drawn by inverting what lies below, so it shows on any picture.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    if (m_markShown) {
        const PixelRect area = areaBetween(m_from, m_to);
        const QRectF shown(placeOf({area.left, area.top}),
                           placeOf({area.left + area.width, area.top + area.height}));
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(shown);
    }
    // The cross for the keyboard's point is drawn only while the widget has the focus.
    if (hasFocus()) {
        const QPointF point = placeOf(m_keyPoint);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(point - QPointF(6, 0), point + QPointF(6, 0));
        painter.drawLine(point - QPointF(0, 6), point + QPointF(0, 6));
    }
}

void TrimImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        begin(pixelAt(event->position()));
    }
}

void TrimImage::mouseMoveEvent(QMouseEvent* event) {
    if (m_marking) {
        m_to = pixelAt(event->position());
        update();
    }
}

void TrimImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_marking) {
        finish(pixelAt(event->position()));
    }
}

void TrimImage::keyPressEvent(QKeyEvent* event) {
    const int step = event->modifiers() & Qt::ShiftModifier ? kBigStep : 1;
    PixelPoint point = m_keyPoint;
    switch (event->key()) {
        case Qt::Key_Left:
            point.x -= step;
            break;
        case Qt::Key_Right:
            point.x += step;
            break;
        case Qt::Key_Up:
            point.y -= step;
            break;
        case Qt::Key_Down:
            point.y += step;
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The keyboard's point is the source of both corners: the first key begins there, the
            // second finishes there.
            m_marking ? finish(m_keyPoint) : begin(m_keyPoint);
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // Clamped to 0 through width inclusive, one past the last pixel, so a keyboard area can reach
    // the right and bottom edges; on a 640-wide picture x runs from 0 to 640.
    m_keyPoint = {std::clamp(point.x, 0, m_picture.width()),
                  std::clamp(point.y, 0, m_picture.height())};
    if (m_marking) {
        // While marking, the second corner follows the point, and the outline with it.
        m_to = m_keyPoint;
    }
    update();
    emit pointMoved(placeOf(m_keyPoint).toPoint());
}

TrimDialog::TrimDialog(QImage picture, QWidget* parent) : DialogWithHelp(parent) {
    setObjectName(QStringLiteral("TTrimForm"));
    setWindowTitle(QStringLiteral("トリミング"));
    m_image = new TrimImage(std::move(picture));
    m_scroll = named(new QScrollArea(this), "ScrollBox");
    m_scroll->setAccessibleName(QStringLiteral("キャプチャー画像"));
    m_scroll->setWidget(m_image);
    const QString hint = QStringLiteral(
        "マウスのドラッグドロップで切り取る範囲を指定します。"
        "キャンセルする場合はフォームを閉じてください。");
    auto* status = named(new QLabel(hint, this), "SpTBXStatusBar1");
    status->setFrameShape(QFrame::StyledPanel);
    m_image->setAccessibleDescription(hint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(status);

    // The picture whole where the screen allows.
    const QSize frame(m_scroll->frameWidth() * 2 + 2, m_scroll->frameWidth() * 2 + 2);
    QSize wanted = m_image->size() + frame + QSize(0, status->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Capped at four fifths of the primary screen's free area; e.g. 1920×1040 allows at most
        // 1536×832.
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 4 / 5);
    }
    // Never narrower than the status bar nor lower than 200.
    resize(wanted.expandedTo(QSize(status->sizeHint().width(), 200)));

    connect(m_image, &TrimImage::areaMarked, this, &TrimDialog::confirm);
    connect(m_image, &TrimImage::pointMoved, this,
            [this](QPoint place) { m_scroll->ensureVisible(place.x(), place.y()); });
    // The image starts with the focus, so the arrow keys work at once.
    m_image->setFocus();
}

void TrimDialog::confirm(PixelRect area) {
    // A click without a drag marks nothing to keep.
    if (!area.empty() &&
        prompts().askYesNo(QStringLiteral("この範囲を切り取ってよろしいですか？"))) {
        m_area = area;
        m_image->clearMark();
        accept();
        return;
    }
    // On a no or an empty area the mark is cleared and the dialog stays open for another try.
    m_image->clearMark();
}

}  // namespace corvinel::tools::ui
