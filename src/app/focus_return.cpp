#include "app/focus_return.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace corvinel::app {

namespace {

// Watches the focus window while it belongs to another window: when it is
// hidden with the focus, that window is activated. Qt reports no focus change
// then, as the closed window takes its focus along.
class FocusReturn final : public QObject {
  public:
    explicit FocusReturn(QGuiApplication& application) : QObject(&application) {
        connect(&application, &QGuiApplication::focusWindowChanged, this, &FocusReturn::moved);
    }

  private:
    void moved(QWindow* focused) {
        disconnect(m_hidden);
        m_returnTo = focused != nullptr ? focused->transientParent() : nullptr;
        if (m_returnTo != nullptr) {
            m_hidden = connect(focused, &QWindow::visibleChanged, this, [this](bool visible) {
                if (!visible && m_returnTo != nullptr && m_returnTo->isVisible()) {
                    m_returnTo->requestActivate();
                }
            });
        }
    }

    QPointer<QWindow> m_returnTo;
    QMetaObject::Connection m_hidden;
};

}  // namespace

void returnFocusWhenWindowsClose(QGuiApplication& application) {
    new FocusReturn(application);
}

}  // namespace corvinel::app
