#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "compile/compile_driver.h"

namespace corvinel::compile::ui {

// Runs the compile command inside the window's event loop: a 50 ms pass
// updates the Output pane, and the tool's pipes (output and standard error)
// are drained whenever one is readable in between, so a chatty tool never
// waits, the two keep their order, and the window never blocks on it.
class BuildRunner final : public QObject {
    Q_OBJECT

  public:
    explicit BuildRunner(CompileHost& host, QObject* parent = nullptr);

    // Starts a build; false (nothing done) while one runs. Throws what
    // CompileDriver::compile throws.
    bool start(const core::Project& project, const CompileRequest& request);
    bool running() const noexcept { return m_driver.running(); }
    const BuildReport& report() const noexcept { return m_driver.report(); }

  signals:
    void finished();

  private:
    void pass();
    void watchOutput();
    void watch(std::unique_ptr<QSocketNotifier>& watcher, int descriptor);
    void stopWatchingEndedPipes();

    CompileDriver m_driver;
    QTimer m_timer;
    std::unique_ptr<QSocketNotifier> m_outputWatch;
    std::unique_ptr<QSocketNotifier> m_errorWatch;
};

}  // namespace corvinel::compile::ui
