/*
 * Handles picking a window for control capture. The user presses on PickerImage and drags. Each
 * move asks DesktopWindows for the window under the pointer, and WindowHighlight frames it with
 * four edge windows. Releasing hides the dialog and the frame and accepts, leaving the last window
 * found in picked(). The cross cursor set when a drag starts is restored by finish, or by the
 * destructor if the dialog goes away mid-drag.
 */
#include "tools/ui/control_picker.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/help_pages.h"

namespace corvinel::tools::ui {

using core::ui::captionButton;
using core::ui::named;

namespace {

constexpr int kEdgeWidth = 3;
constexpr int kPickerSide = 40;

// Each edge is its own top-level window that takes no focus or input and bypasses the window
// manager, so it can lie over any program's window without disturbing the drag; it is filled with
// the palette's highlight colour.
std::unique_ptr<QWidget> edgeWindow() {
    auto edge = std::make_unique<QWidget>(
        nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                     Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                     Qt::X11BypassWindowManagerHint);
    edge->setAttribute(Qt::WA_TransparentForMouseEvents);
    edge->setAttribute(Qt::WA_ShowWithoutActivating);
    edge->setAttribute(Qt::WA_QuitOnClose, false);
    edge->setAutoFillBackground(true);
    QPalette palette = edge->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    edge->setPalette(palette);
    return edge;
}

}  // namespace

WindowHighlight::WindowHighlight() {
    for (auto& edge : m_edges) {
        edge = edgeWindow();
    }
}

WindowHighlight::~WindowHighlight() = default;

// The frame and the edge width are both converted from device pixels with logicalRect, so the
// edges stay 3 device pixels wide on scaled screens; max(1, …) keeps an edge from vanishing when
// rounding gives 0.
void WindowHighlight::showAround(const QRect& deviceFrame) {
    const QRect frame = logicalRect(deviceFrame);
    const int side = std::max(
        1, logicalRect(QRect(deviceFrame.topLeft(), QSize(kEdgeWidth, kEdgeWidth))).width());
    // Top, bottom, left, right, all inside the frame: with top 100 and height 50, bottom() is 149,
    // so a 3-pixel bottom edge starts at 147.
    const std::array<QRect, 4> places = {
        QRect(frame.left(), frame.top(), frame.width(), side),
        QRect(frame.left(), frame.bottom() - side + 1, frame.width(), side),
        QRect(frame.left(), frame.top(), side, frame.height()),
        QRect(frame.right() - side + 1, frame.top(), side, frame.height())};
    for (std::size_t i = 0; i < m_edges.size(); ++i) {
        m_edges[i]->setGeometry(places[i]);
        m_edges[i]->show();
        m_edges[i]->raise();
    }
}

void WindowHighlight::hide() {
    for (auto& edge : m_edges) {
        edge->hide();
    }
}

PickerImage::PickerImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StartPicker"));
    setAccessibleName(QStringLiteral("ウインドウピッカー"));
    setFixedSize(kPickerSide, kPickerSide);
    setCursor(Qt::CrossCursor);
}

void PickerImage::paintEvent(QPaintEvent*) {
    if (m_picking) {
        return;  // the picker is in the hand
    }
    // A circle inset 8 pixels, crossed by two lines through its centre that span the whole widget.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    const QRectF ring = QRectF(rect()).adjusted(8, 8, -8, -8);
    painter.drawEllipse(ring);
    const QPointF centre = ring.center();
    painter.drawLine(QPointF(centre.x(), 2), QPointF(centre.x(), height() - 2));
    painter.drawLine(QPointF(2, centre.y()), QPointF(width() - 2, centre.y()));
}

// Only the left button starts a pick; update repaints the picker as empty while it is carried.
void PickerImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_picking = true;
        update();
        emit pickStarted();
    }
}

void PickerImage::mouseMoveEvent(QMouseEvent*) {
    // The press holds the pointer for this widget wherever it goes.
    if (m_picking) {
        emit pointerMoved();
    }
}

// Ends only on a left release that follows a started pick.
void PickerImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_picking) {
        m_picking = false;
        update();
        emit pickEnded();
    }
}

ControlPickerDialog::ControlPickerDialog(DesktopWindows& desktop, QWidget* parent)
    : DialogWithHelp(parent), m_desktop(desktop) {
    setObjectName(QStringLiteral("TControlCaptForm"));
    setWindowTitle(QStringLiteral("コントロールキャプチャー"));
    auto* text = new QLabel(
        QStringLiteral("ウインドウピッカーをドラッグドロップしてキャプチャしたいウインドウを"
                       "選択してください。選択終了と同時にキャプチャします。"),
        this);
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    auto* panel = named(new QFrame(this), "PickerPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    m_picker = new PickerImage(panel);
    (new QHBoxLayout(panel))->addWidget(m_picker);
    auto* top = new QHBoxLayout;
    top->addWidget(panel, 0, Qt::AlignTop);
    top->addWidget(text, 1);

    auto* cancel = captionButton("SpTBXButton2", QStringLiteral("キャンセル"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(makeHelpButton([] { return core::kControlCaptureHelp; }));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A drag start drops any earlier pick and looks up the window under the pointer at once.
    connect(m_picker, &PickerImage::pickStarted, this, [this] {
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        m_overrideCursor = true;
        m_picked.reset();
        follow();
    });
    connect(m_picker, &PickerImage::pointerMoved, this, &ControlPickerDialog::follow);
    connect(m_picker, &PickerImage::pickEnded, this, &ControlPickerDialog::finish);
}

// Restores the cursor only when a drag set it and finish has not already restored it.
ControlPickerDialog::~ControlPickerDialog() {
    if (m_overrideCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
}

// Returns early while the same window stays under the pointer, so the edges are not moved on every
// mouse move; over no window the frame is hidden.
void ControlPickerDialog::follow() {
    const auto window = m_desktop.windowUnderPointer();
    if (window == m_picked) {
        return;
    }
    m_picked = window;
    if (window) {
        m_highlight.showAround(window->frame);
    } else {
        m_highlight.hide();
    }
}

// Looks up the window once more at the release point so picked() is the window there. The dialog
// and the frame are hidden before accept, so neither is on screen when the caller grabs after its
// pause.
void ControlPickerDialog::finish() {
    follow();
    QGuiApplication::restoreOverrideCursor();
    m_overrideCursor = false;
    hide();
    m_highlight.hide();
    accept();
}

}  // namespace corvinel::tools::ui
