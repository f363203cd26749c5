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
    emit finished();
}

void BuildRunner::watchOutput() {
    const int descriptor = m_driver.outputDescriptor();
    // A pipe that ended was closed, and its number may come back for the next tool's.
    if (m_outputWatch && m_outputWatch->isEnabled() && m_outputWatch->socket() == descriptor) {
        return;
    }
    m_outputWatch.reset();
    if (descriptor < 0) {
        return;
    }
    m_outputWatch = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(m_outputWatch.get(), &QSocketNotifier::activated, this, [this] {
        m_driver.drainOutput();
        if (m_driver.outputDescriptor() < 0) {
            m_outputWatch->setEnabled(false);  // ended: the pipe is closed
        }
    });
}

}  // namespace corvinel::compile::ui
