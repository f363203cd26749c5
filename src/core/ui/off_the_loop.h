#pragma once

#include <QEventLoop>
#include <future>
#include <thread>
#include <type_traits>

#include "core/project.h"

namespace corvinel::core::ui {

namespace detail {

// Marks the time a waitOffTheLoop waits on the window's thread.
class OffTheLoopScope final {
  public:
    OffTheLoopScope() noexcept;
    ~OffTheLoopScope();
    OffTheLoopScope(const OffTheLoopScope&) = delete;
    OffTheLoopScope& operator=(const OffTheLoopScope&) = delete;
};

}  // namespace detail

// Runs work on a thread of its own and waits for it in a local event loop
// that keeps user input queued: the window paints and its timers run, but
// nothing the user does reaches the project meanwhile. work must touch only
// what nothing else uses (a detached copy of the project). Returns work's
// result or throws what it threw.
template <typename Work>
std::invoke_result_t<Work&> waitOffTheLoop(Work work) {
    using Result = std::invoke_result_t<Work&>;
    const detail::OffTheLoopScope scope;
    std::packaged_task<Result()> task(std::move(work));
    std::future<Result> result = task.get_future();
    QEventLoop loop;
    {
        // Joined before the result is read, also when the program's quit ends the loop early.
        const std::jthread worker([&task, &loop] {
            task();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return result.get();
}

// Whether a waitOffTheLoop waits: a second save or build, or closing the
// project, must wait until it ends.
bool waitingOffTheLoop() noexcept;

// Saves as Project::save does, writing a detached copy off the loop; the
// modified flag is cleared only when nothing changed meanwhile.
std::vector<std::filesystem::path> saveOffTheLoop(
    Project& project, const Project::StoreEditingBody& storeEditingBody = {});

}  // namespace corvinel::core::ui
