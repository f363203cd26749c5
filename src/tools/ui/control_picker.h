#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "core/ui/dialog_with_help.h"
#include "tools/ui/desktop_windows.h"

namespace corvinel::tools::ui {

// A frame 3 pixels wide around a window of any program: four thin windows
// on top of everything that the mouse passes through.
class WindowHighlight final {
  public:
    WindowHighlight();
    ~WindowHighlight();
    WindowHighlight(const WindowHighlight&) = delete;
    WindowHighlight& operator=(const WindowHighlight&) = delete;

    void showAround(const QRect& deviceFrame);
    void hide();

  private:
    std::array<std::unique_ptr<QWidget>, 4> m_edges;
};

// The picker image: pressed and dragged, it follows the window under the pointer.
class PickerImage final : public QWidget {
    Q_OBJECT

  public:
    explicit PickerImage(QWidget* parent = nullptr);

  signals:
    void pickStarted();
    void pointerMoved();
    void pickEnded();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool m_picking = false;
};

// TControlCaptForm: the window (or the control window inside it) to capture,
// picked by dragging the picker onto it.
class ControlPickerDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    explicit ControlPickerDialog(DesktopWindows& desktop, QWidget* parent = nullptr);
    ~ControlPickerDialog() override;

    // The window under the pointer when the picker was let go.
    std::optional<ScreenWindow> picked() const noexcept { return m_picked; }

  private:
    void follow();
    void finish();

    DesktopWindows& m_desktop;
    PickerImage* m_picker = nullptr;
    WindowHighlight m_highlight;
    std::optional<ScreenWindow> m_picked;
    bool m_overrideCursor = false;
};

}  // namespace corvinel::tools::ui
