#include "compile/ui/build_runner.h"

namespace corvinel::compile::ui {

namespace {

constexpr int kPassMilliseconds = 50;

}  // namespace

BuildRunner::BuildRunner(CompileHost& host, QObject* parent) : QObject(parent), m_driver(host) {
    m_timer.setInterval(kPassMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &BuildRunner::pass);
}

bool BuildRunner::start(const core::Project& project, const CompileRequest& request) {
    if (!m_driver.compile(project, request)) {
        return false;
    }
    if (m_driver.running()) {
        watchOutput();
        m_timer.start();
    } else {
        emit finished();  // stopped before any tool, or nothing to wait for
    }
    return true;
}

void BuildRunner::pass() {
    m_driver.poll();
    if (m_driver.running()) {
        watchOutput();  // a build may start another tool with a pipe of its own
        return;
    }
    m_timer.stop();
    m_outputWatch.reset();
    m_errorWatch.reset();
    emit finished();
}

void BuildRunner::watchOutput() {
    watch(m_outputWatch, m_driver.outputDescriptor());
    watch(m_errorWatch, m_driver.errorDescriptor());
}

void BuildRunner::watch(std::unique_ptr<QSocketNotifier>& watcher, int descriptor) {
    // A pipe that ended was closed, and its number may come back for the next tool's.
    if (watcher && watcher->isEnabled() && watcher->socket() == descriptor) {
        return;
    }
    watcher.reset();
    if (descriptor < 0) {
        return;
    }
    watcher = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(watcher.get(), &QSocketNotifier::activated, this, [this] {
        m_driver.drainOutput();
        stopWatchingEndedPipes();
    });
}

// Either pipe may have reached its end, closed by the drain.
void BuildRunner::stopWatchingEndedPipes() {
    if (m_outputWatch && m_driver.outputDescriptor() < 0) {
        m_outputWatch->setEnabled(false);
    }
    if (m_errorWatch && m_driver.errorDescriptor() < 0) {
        m_errorWatch->setEnabled(false);
    }
}

}  // namespace corvinel::compile::ui
