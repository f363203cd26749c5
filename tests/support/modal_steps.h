#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <utility>

namespace corvinel::testing {

// Runs the steps on the modal dialogs in turn as each opens; a dialog that
// is not the one expected is rejected and fails the run.
class ModalSteps final {
  public:
    using Step = std::function<void(QDialog&)>;

    ModalSteps& then(const char* dialogName, Step step) {
        m_steps.push_back({dialogName, std::move(step)});
        return *this;
    }

    // False (with a warning) when a step's dialog did not open or another came.
    bool runWhile(const std::function<void()>& command) {
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { next(); });
        timer.start();
        command();
        if (!m_steps.empty()) {
            qWarning("the dialog %s was not opened", m_steps.front().first);
        }
        return m_steps.empty() && !m_wrongDialog;
    }

  private:
    void next() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || m_steps.empty() || dialog == m_last) {
            return;
        }
        auto [name, step] = std::move(m_steps.front());
        m_steps.pop_front();
        m_last = dialog;
        if (dialog->objectName() != QLatin1String(name)) {
            qWarning("expected %s, got %s", name, qPrintable(dialog->objectName()));
            m_wrongDialog = true;
            dialog->reject();
            return;
        }
        // Once this timer's handler is done: Qt fires no timer inside its own
        // handler, so a dialog the step opens would never be reached.
        QTimer::singleShot(0, dialog, [step = std::move(step), dialog] { step(*dialog); });
    }

    std::deque<std::pair<const char*, Step>> m_steps;
    // Gone with its dialog: the next one may be made at the same address.
    QPointer<QDialog> m_last;
    bool m_wrongDialog = false;
};

// The named child, ending the test run when it is missing.
template <typename Widget>
Widget* child(QObject& parent, const char* name) {
    auto* found = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("no %s", name);
    }
    return found;
}

}  // namespace corvinel::testing
