#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <optional>

#include "tools/gestures.h"

class QContextMenuEvent;
class QMainWindow;
class QMouseEvent;
class QWheelEvent;
class QWidget;
class QWindow;

namespace corvinel::core {
struct AppSettings;
}

namespace corvinel::text {
class IniFile;
}

namespace corvinel::app {

class ActionRegistry;
class EditStatusBar;

// TZuMouseGestures: the main window's recogniser, fed by an application-wide
// event filter that sees every mouse message of the program's windows before
// any widget does, so it can keep a press or a release from the control
// under the cursor. The trail shows in status bar panel 3.
//
// Qt opens a context menu at the right press on this platform; while a
// gesture may still come, that menu waits, and it opens at the release of a
// right click without movement, as it does where menus open at the release.
class GestureFilter final : public QObject, private tools::GestureHost {
    Q_OBJECT

  public:
    // updateCommandStates: the idle update, run before a gesture's command is chosen.
    GestureFilter(QMainWindow& window, ActionRegistry& registry, EditStatusBar& statusBar,
                  std::function<void()> updateCommandStates);

    // From Setting.ini: the switch, the length and each command's gesture.
    void configure(const core::AppSettings& settings, const text::IniFile& file);

    // At window creation when gestures are on: which windows start a gesture
    // and which keep no right press, then the filter. Once.
    void install();

    const tools::MouseGestures& gestures() const noexcept { return m_gestures; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool mouseMessage(QWindow& window, const QMouseEvent& event);
    void wheelTurned(const QWheelEvent& event);
    bool contextMenuAsked(QWidget& widget, const QContextMenuEvent& event);
    void openMenuAfterClick();

    // A right press kept from the browser engine until the release shows
    // whether it was a click.
    struct HeldPress {
        QPointer<QWindow> window;
        QPointF position;  // in the window
        QPointF globalPosition;
        Qt::KeyboardModifiers modifiers;
    };
    void replayPress(const HeldPress& press);

    bool allowGestureStart() override;
    void gestureProgress(const std::string& gesture, const std::string& caption) override;
    void gestureEnded() override;
    void gestureExecuting() override;
    bool canRun(core::CommandId id) const override;
    void run(core::CommandId id) override;

    // Where a right press went and what it asked for, so a click without a
    // gesture still brings its context menu.
    struct RightClick {
        QPointer<QWidget> widget;
        QPoint position;  // in the widget
        QPoint globalPosition;
        bool pressKept = false;  // the widget never saw the press
        bool menuHeld = false;   // Qt's menu event at the press waits
        bool menuDue = false;    // the release of a plain click passed on
        std::optional<HeldPress> heldPress;
    };

    QMainWindow& m_window;
    ActionRegistry& m_registry;
    EditStatusBar& m_statusBar;
    std::function<void()> m_updateCommandStates;
    tools::SteadyGestureClock m_clock;
    tools::MouseGestures m_gestures;
    tools::WheelNotches m_wheel;
    RightClick m_click;
    bool m_replaying = false;
    bool m_installed = false;
};

}  // namespace corvinel::app
