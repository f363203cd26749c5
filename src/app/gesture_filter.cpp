#include "app/gesture_filter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <set>
#include <string>
#include <vector>

#include "app/action_registry.h"
#include "app/edit_status_bar.h"
#include "core/app_settings.h"
#include "core/commands.h"
#include "text/ini_file.h"

namespace corvinel::app {

namespace {

// The toolkit's own windows that start a gesture, beside the classes of the
// main window's widgets: the main window, the browser panes' inner widget
// (made with the first page) and view, one-line edits, scroll areas,
// pictures, tabs, tool buttons, combo boxes and toolbars.
const char* const kGestureWindowClasses[] = {
    "corvinel::app::MainWindow",
    "QQuickWidget",
    "QWebEngineView",
    "QLineEdit",
    "QScrollArea",
    "QLabel",
    "QTabBar",
    "QToolButton",
    "QComboBox",
    "QToolBar",
};

// Lists and trees never see the right press of a gesture made over them.
const char* const kRightStopClasses[] = {"QTreeView", "QListView", "QTableView", "QScrollArea"};

tools::MouseMessage messageOf(const QMouseEvent& event) {
    switch (event.type()) {
        case QEvent::MouseMove:
            return tools::MouseMessage::Move;
        case QEvent::MouseButtonPress:
            return event.button() == Qt::RightButton ? tools::MouseMessage::RightDown
                                                     : tools::MouseMessage::Other;
        case QEvent::MouseButtonRelease:
            return event.button() == Qt::RightButton ? tools::MouseMessage::RightUp
                                                     : tools::MouseMessage::Other;
        default:
            return tools::MouseMessage::Other;
    }
}

QWidget* widgetUnder(const QWindow& window, const QPointF& position) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == &window) {
            QWidget* child = top->childAt(position.toPoint());
            return child ? child : top;
        }
    }
    return nullptr;
}

// A scroll area's viewport counts as the area: a tree view is one control.
const QWidget& controlOf(const QWidget& widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
    return area && area->viewport() == &widget ? *area : widget;
}

// The widget's class and every class it inherits, most derived first.
std::vector<std::string> classNamesOf(const QWidget* widget) {
    std::vector<std::string> names;
    if (widget) {
        for (const QMetaObject* meta = controlOf(*widget).metaObject(); meta;
             meta = meta->superClass()) {
            names.emplace_back(meta->className());
        }
    }
    return names;
}

// The browser engine asks for its context menu itself, at the press and
// past Qt's events; only holding the press back keeps it shut.
bool opensMenuAtPress(const QWidget& widget) {
    return widget.parentWidget() && widget.parentWidget()->inherits("QWebEngineView");
}

}  // namespace

GestureFilter::GestureFilter(QMainWindow& window, ActionRegistry& registry,
                             EditStatusBar& statusBar, std::function<void()> updateCommandStates)
    : QObject(&window),
      m_window(window),
      m_registry(registry),
      m_statusBar(statusBar),
      m_updateCommandStates(std::move(updateCommandStates)),
      m_gestures(*this, m_clock) {
    setObjectName(QStringLiteral("TZuMouseGestures"));
}

void GestureFilter::configure(const core::AppSettings& settings, const text::IniFile& file) {
    m_gestures.Enabled = settings.Ges;
    m_gestures.GestureLength = settings.gestureWidth;
    m_gestures.clearGestures();
    for (const core::CommandInfo& command : core::mainWindowCommands()) {
        m_gestures.addGesture(core::configuredGesture(file, command), command.id);
    }
}

void GestureFilter::install() {
    if (m_installed) {
        return;
    }
    std::set<std::string> owned;
    for (const QWidget* widget : m_window.findChildren<QWidget*>()) {
        if (owned.insert(widget->metaObject()->className()).second) {
            m_gestures.GestureComponents.emplace_back(widget->metaObject()->className());
        }
    }
    m_gestures.GestureComponents.insert(m_gestures.GestureComponents.end(),
                                        std::begin(kGestureWindowClasses),
                                        std::end(kGestureWindowClasses));
    m_gestures.MouseRightStopComponent.assign(std::begin(kRightStopClasses),
                                              std::end(kRightStopClasses));
    qApp->installEventFilter(this);
    m_installed = true;
}

bool GestureFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The window gets each message once, before its widgets do.
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                return mouseMessage(*window, static_cast<const QMouseEvent&>(*event));
            }
            break;
        case QEvent::Wheel:
            if (watched->isWindowType()) {
                wheelTurned(static_cast<const QWheelEvent&>(*event));
            }
            break;
        case QEvent::ContextMenu:
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                return contextMenuAsked(*widget, static_cast<const QContextMenuEvent&>(*event));
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool GestureFilter::mouseMessage(QWindow& window, const QMouseEvent& event) {
    const tools::MouseMessage message = messageOf(event);
    if (m_replaying || message == tools::MouseMessage::Other ||
        (message == tools::MouseMessage::Move && !m_gestures.recording())) {
        return false;
    }
    QWidget* under = widgetUnder(window, event.position());
    const QPoint global = event.globalPosition().toPoint();
    const bool wasRecording = m_gestures.recording();
    if (message == tools::MouseMessage::RightDown) {
        m_wheel.reset();
    }
    const tools::HookVerdict verdict =
        m_gestures.hook(message, {global.x(), global.y()}, classNamesOf(under));
    bool swallow = verdict == tools::HookVerdict::Swallow;

    if (message == tools::MouseMessage::RightDown) {
        m_click = {};
        if (m_gestures.recording() && under) {
            m_click.widget = under;
            m_click.position = under->mapFromGlobal(global);
            m_click.globalPosition = global;
            m_click.pressKept = swallow;
            if (!swallow && opensMenuAtPress(*under)) {
                m_click.heldPress =
                    HeldPress{&window, event.position(), event.globalPosition(), event.modifiers()};
                swallow = true;
            }
        }
    } else if (message == tools::MouseMessage::RightUp && wasRecording) {
        if (!swallow && m_click.heldPress) {
            replayPress(*m_click.heldPress);
            m_click = {};
        } else if (!swallow && (m_click.pressKept || m_click.menuHeld)) {
            m_click.menuDue = true;
            QMetaObject::invokeMethod(this, &GestureFilter::openMenuAfterClick,
                                      Qt::QueuedConnection);
        } else {
            m_click = {};
        }
    }
    return swallow;
}

// Just before the release it belongs to, which then passes on.
void GestureFilter::replayPress(const HeldPress& press) {
    if (!press.window) {
        return;
    }
    QMouseEvent replayed(QEvent::MouseButtonPress, press.position, press.globalPosition,
                         Qt::RightButton, Qt::RightButton, press.modifiers);
    m_replaying = true;
    QCoreApplication::sendEvent(press.window, &replayed);
    m_replaying = false;
}

void GestureFilter::wheelTurned(const QWheelEvent& event) {
    if (!m_gestures.recording()) {
        return;
    }
    // Passed on as well: the control under the cursor still scrolls.
    for (int notches = m_wheel.add(event.angleDelta().y()); notches != 0;) {
        const bool up = notches > 0;
        m_gestures.addWheelStep(up ? tools::WheelStep::Up : tools::WheelStep::Down);
        notches += up ? -1 : 1;
    }
}

bool GestureFilter::contextMenuAsked(QWidget& widget, const QContextMenuEvent& event) {
    if (event.reason() != QContextMenuEvent::Mouse) {
        return false;
    }
    if (m_gestures.recording()) {
        // The press asked for it: it waits for a release without a gesture.
        m_click.widget = &widget;
        m_click.position = event.pos();
        m_click.globalPosition = event.globalPos();
        m_click.menuHeld = true;
        return true;
    }
    // A platform that opens menus at the release has asked on its own.
    m_click.menuDue = false;
    return false;
}

void GestureFilter::openMenuAfterClick() {
    const RightClick click = std::exchange(m_click, {});
    if (click.menuDue && click.widget) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, click.position, click.globalPosition);
        QCoreApplication::sendEvent(click.widget, &menu);
    }
}

bool GestureFilter::allowGestureStart() {
    // No gesture while a dialog or a menu is open. A program that is not the
    // active one yet (the desktop may activate it only with this very press,
    // or has no window manager to do so) still counts its main window active.
    const QWidget* active = QApplication::activeWindow();
    return (!active || active == &m_window) && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

void GestureFilter::gestureProgress(const std::string& gesture, const std::string& caption) {
    if (const auto shown = tools::gestureStatusText(gesture, caption)) {
        m_statusBar.setGestureText(QString::fromStdString(*shown));
    }
}

void GestureFilter::gestureEnded() {
    m_statusBar.setGestureText({});
}

void GestureFilter::gestureExecuting() {
    m_updateCommandStates();
}

bool GestureFilter::canRun(core::CommandId id) const {
    return m_registry.isHandled(id) && m_registry.action(id).isEnabled();
}

void GestureFilter::run(core::CommandId id) {
    // After the release is done with: a command may open a dialog of its own.
    QMetaObject::invokeMethod(&m_registry.action(id), &QAction::trigger, Qt::QueuedConnection);
}

}  // namespace corvinel::app
