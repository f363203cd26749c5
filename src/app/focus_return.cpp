#include "app/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace corvinel::app {

namespace {

// Qt may drop the focus of a closing window without telling anyone, so the
// closing is seen by its hide event; the focus changes only say whether the
// user has gone to another program, whose focus is left alone.
class FocusReturn final : public QObject {
  public:
    explicit FocusReturn(QApplication& application) : QObject(&application) {
        application.installEventFilter(this);
        connect(&application, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            // Focus lost while the focused window still shows: the user went elsewhere.
            m_userAway = now == nullptr && m_focused != nullptr && m_focused->isVisible();
            m_focused = now;
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && !m_userAway) {
            const auto* closing = static_cast<QWidget*>(watched);
            if (closing->isWindow() && closing->parentWidget() != nullptr) {
                returnLater(closing->parentWidget()->window());
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Once the closing has run its course, unless a window of the program
    // has the focus by then.
    static void returnLater(QWidget* owner) {
        QTimer::singleShot(0, owner, [owner = QPointer<QWidget>(owner)] {
            const QWidget* active = QApplication::activeWindow();
            if (owner != nullptr && owner->isVisible() &&
                (active == nullptr || !active->isVisible())) {
                owner->activateWindow();
            }
        });
    }

    QPointer<QWindow> m_focused;
    bool m_userAway = false;
};

}  // namespace

void returnFocusWhenWindowsClose(QApplication& application) {
    new FocusReturn(application);
}

}  // namespace corvinel::app
