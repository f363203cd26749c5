/*
 * Starts external tools with posix_spawn and follows them until they end. The constructor makes an
 * input pipe and, depending on ChildOutput, output and error pipes, then routes them onto
 * descriptors 0 to 2. It closes every higher descriptor in the child, restores SIGPIPE and an
 * empty signal mask, and passes the caller's environment with overrides applied. The caller then
 * reads with readAvailable and readAvailableErrors, sleeps in waitForActivity, which polls the
 * pipes and a pidfd, and collects the status through hasEnded. Destruction kills and reaps a
 * running child. A detached child is not killed: its pid goes to a shared list, guarded by a
 * mutex, and is reaped at the next start or by reapDetached.
 */
#include "compile/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "text/file_error.h"

extern char** environ;

namespace corvinel::compile {

namespace {

// The pipe size requested for captured output, 1 MiB.
constexpr int kPipeBytes = 1 << 20;

struct Pipe {
    text::UniqueFd read;
    text::UniqueFd write;
};

[[noreturn]] void throwStartError(const std::string& program, int error) {
    throw text::FileError(program, text::systemReason(error));
}

Pipe makePipe(const std::string& program) {
    int fds[2];
    // O_CLOEXEC keeps these ends out of any other program started in the meantime; the dup2 copies
    // the child gets on 0 to 2 do not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throwStartError(program, errno);
    }
    return {text::UniqueFd(fds[0]), text::UniqueFd(fds[1])};
}

// posix_spawn's file actions and attributes, released on every way out.
class SpawnSetup final {
  public:
    // If the attribute init fails, the file actions are destroyed here, because a constructor that
    // throws never runs the destructor.
    explicit SpawnSetup(const std::string& program) : m_program(program) {
        check(::posix_spawn_file_actions_init(&m_actions));
        if (const int error = ::posix_spawnattr_init(&m_attributes); error != 0) {
            ::posix_spawn_file_actions_destroy(&m_actions);
            throwStartError(m_program, error);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup() {
        ::posix_spawnattr_destroy(&m_attributes);
        ::posix_spawn_file_actions_destroy(&m_actions);
    }

    void check(int error) const {
        if (error != 0) {
            throwStartError(m_program, error);
        }
    }

    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;

  private:
    // Only a reference: the setup must not outlive the program string it was given, which in the
    // constructor is launch.arguments.front().
    const std::string& m_program;
};

std::vector<std::string> childEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> result;
    // Every environ entry whose name an override also names is dropped, and then all overrides are
    // appended. E.g. PATH=/bin with the override {PATH, /x} gives the child PATH=/x. Two overrides
    // with the same key are both appended.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        // An entry without '=' counts whole as its name.
        const std::string_view name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const auto& [key, value] : overrides) {
            replaced = replaced || key == name;
        }
        if (!replaced) {
            result.emplace_back(variable);
        }
    }
    for (const auto& [key, value] : overrides) {
        result.push_back(key + "=" + value);
    }
    return result;
}

// The pointers refer into strings, so strings must stay unchanged until posix_spawn has used them;
// the trailing null ends the list as argv and envp require.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (auto& string : strings) {
        pointers.push_back(string.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// capture must be non-null for both capture modes, and errors must be non-null for
// CaptureWithErrors.
void routeOutput(SpawnSetup& setup, ChildOutput output, const Pipe* capture, const Pipe* errors) {
    switch (output) {
        case ChildOutput::Capture:
            setup.check(::posix_spawn_file_actions_adddup2(&setup.m_actions, capture->write.get(),
                                                           STDOUT_FILENO));
            // In Capture mode standard error goes to /dev/null, opened inside the child.
            setup.check(::posix_spawn_file_actions_addopen(&setup.m_actions, STDERR_FILENO,
                                                           "/dev/null", O_WRONLY, 0));
            break;
        case ChildOutput::CaptureWithErrors:
            setup.check(::posix_spawn_file_actions_adddup2(&setup.m_actions, capture->write.get(),
                                                           STDOUT_FILENO));
            setup.check(::posix_spawn_file_actions_adddup2(&setup.m_actions, errors->write.get(),
                                                           STDERR_FILENO));
            break;
        case ChildOutput::Inherit:
            break;
        case ChildOutput::Discard:
            setup.check(::posix_spawn_file_actions_addopen(&setup.m_actions, STDOUT_FILENO,
                                                           "/dev/null", O_WRONLY, 0));
            // Discard opens /dev/null on descriptor 1 and then copies it onto 2.
            setup.check(
                ::posix_spawn_file_actions_adddup2(&setup.m_actions, STDOUT_FILENO, STDERR_FILENO));
            break;
    }
}

bool capturesOutput(ChildOutput output) {
    return output == ChildOutput::Capture || output == ChildOutput::CaptureWithErrors;
}

// The read end the caller keeps: never blocking, with room for a chatty tool
// to run on between two reads (the default stays when that is refused).
text::UniqueFd readEndOf(Pipe& pipe) {
    text::UniqueFd end = std::move(pipe.read);
    ::fcntl(end.get(), F_SETFL, ::fcntl(end.get(), F_GETFL) | O_NONBLOCK);
    ::fcntl(end.get(), F_SETPIPE_SZ, kPipeBytes);
    return end;
}

// Appends what waits in a non-blocking pipe, up to limit bytes; closes the
// pipe at its end.
std::size_t readPipe(text::UniqueFd& pipe, std::string& buffer, std::size_t limit) {
    std::size_t total = 0;
    std::array<char, 65536> chunk;
    // The loop ends at limit, at EAGAIN when nothing is waiting yet, or at end of file. A read of
    // 0 or any error other than EINTR and EAGAIN resets the descriptor, so outputClosed then turns
    // true.
    while (pipe && total < limit) {
        const ssize_t count =
            ::read(pipe.get(), chunk.data(), std::min(chunk.size(), limit - total));
        if (count > 0) {
            buffer.append(chunk.data(), static_cast<std::size_t>(count));
            total += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && errno == EAGAIN) {
            break;
        } else {
            pipe.reset();  // end of the output, or a pipe that failed
        }
    }
    return total;
}

int statusOf(int waitStatus) {
    // A signal death reads as a shell would report it: SIGKILL (9) gives 137.
    if (WIFSIGNALED(waitStatus)) {
        return 128 + WTERMSIG(waitStatus);
    }
    return WEXITSTATUS(waitStatus);
}

// Detached children whose objects went while they still ran, waited for
// later so that none stays a zombie.
std::mutex detachedMutex;
std::vector<pid_t> detachedPids;

}  // namespace

void ChildProcess::reapDetached() {
    const std::lock_guard lock(detachedMutex);
    // waitpid gives the pid once it has reaped the child and -1 when the pid is no child any more,
    // and both drop the entry; 0 means still running, so the entry stays.
    std::erase_if(detachedPids, [](pid_t pid) {
        pid_t result;
        do {
            result = ::waitpid(pid, nullptr, WNOHANG);
        } while (result < 0 && errno == EINTR);
        return result != 0;
    });
}

ChildProcess::ChildProcess(const ProcessLaunch& launch) {
    // Reaping at every start keeps detached children from piling up as zombies.
    reapDetached();
    if (launch.arguments.empty()) {
        throw std::invalid_argument("no program to start");
    }
    const std::string& program = launch.arguments.front();
    // Resolved against our folder, not the child's working folder.
    const std::string executable = std::filesystem::absolute(program).string();

    SpawnSetup setup(program);
    Pipe input = makePipe(program);
    std::optional<Pipe> output;
    std::optional<Pipe> errors;
    if (capturesOutput(launch.output)) {
        output = makePipe(program);
    }
    if (launch.output == ChildOutput::CaptureWithErrors) {
        errors = makePipe(program);
    }
    // The child's stdin is the input pipe's read end. The write end is closed in the parent when
    // the local input goes out of scope, and in the child by closefrom, so the child reads end of
    // file at once.
    setup.check(
        ::posix_spawn_file_actions_adddup2(&setup.m_actions, input.read.get(), STDIN_FILENO));
    routeOutput(setup, launch.output, output ? &*output : nullptr, errors ? &*errors : nullptr);
    // This action is added after the dup2 actions, so the copies on 0 to 2 survive while the
    // pipes' own descriptors in the child are closed.
    setup.check(::posix_spawn_file_actions_addclosefrom_np(&setup.m_actions, STDERR_FILENO + 1));
    // The chdir happens in the child before exec, which is why the program path was made absolute
    // first.
    if (!launch.workingFolder.empty()) {
        setup.check(
            ::posix_spawn_file_actions_addchdir_np(&setup.m_actions, launch.workingFolder.c_str()));
    }
    // A caller that ignores SIGPIPE must not pass that on to its tools.
    sigset_t defaults;
    sigset_t mask;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&mask);
    // SIGPIPE goes back to its default and the mask is emptied, so the child inherits neither the
    // caller's ignored SIGPIPE nor its blocked signals.
    setup.check(::posix_spawnattr_setsigdefault(&setup.m_attributes, &defaults));
    setup.check(::posix_spawnattr_setsigmask(&setup.m_attributes, &mask));
    setup.check(::posix_spawnattr_setflags(&setup.m_attributes,
                                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));

    std::vector<std::string> arguments = launch.arguments;
    std::vector<std::string> environment = childEnvironment(launch.environment);
    const auto argv = pointersTo(arguments);
    const auto envp = pointersTo(environment);
    // If posix_spawn fails, check throws; the destructor never runs, so no kill is sent to an
    // unset m_pid.
    setup.check(::posix_spawn(&m_pid, executable.c_str(), &setup.m_actions, &setup.m_attributes,
                              argv.data(), envp.data()));

    // Only the read ends are kept. The parent's write ends close with the local Pipes, so the
    // caller sees end of file once every copy in the child's side is closed.
    if (output) {
        m_output = readEndOf(*output);
    }
    if (errors) {
        m_errors = readEndOf(*errors);
    }
    // Without a pidfd (old kernels) waiting falls back to sleeping.
    m_pidFd.reset(static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0)));
}

ChildProcess::~ChildProcess() {
    // A child already reaped needs neither a kill nor a wait.
    if (m_status) {
        return;
    }
    if (m_detached) {
        // hasEnded may reap the child right here; only a pid still running is queued.
        if (!hasEnded()) {
            const std::lock_guard lock(detachedMutex);
            detachedPids.push_back(m_pid);
        }
        return;
    }
    ::kill(m_pid, SIGKILL);
    int waitStatus = 0;
    while (::waitpid(m_pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
}

std::size_t ChildProcess::readAvailable(std::string& buffer, std::size_t limit) {
    return readPipe(m_output, buffer, limit);
}

std::size_t ChildProcess::readAvailableErrors(std::string& buffer, std::size_t limit) {
    return readPipe(m_errors, buffer, limit);
}

bool ChildProcess::hasEnded() {
    if (m_status) {
        return true;
    }
    int waitStatus = 0;
    pid_t result;
    do {
        result = ::waitpid(m_pid, &waitStatus, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // A result of 0 leaves m_status empty: the child is still running.
    if (result == m_pid) {
        m_status = statusOf(waitStatus);
        m_pidFd.reset();
    } else if (result < 0) {
        m_status = kUnknownStatus;  // reaped elsewhere: nothing left to wait for
        m_pidFd.reset();
    }
    return m_status.has_value();
}

void ChildProcess::waitForActivity(std::chrono::milliseconds timeout) {
    if (m_status) {
        return;
    }
    // At most three descriptors are watched: the output pipe, the error pipe and the pidfd.
    std::array<pollfd, 3> watched{};
    nfds_t count = 0;
    if (m_output) {
        watched[count++] = {m_output.get(), POLLIN, 0};
    }
    if (m_errors) {
        watched[count++] = {m_errors.get(), POLLIN, 0};
    }
    if (m_pidFd) {
        watched[count++] = {m_pidFd.get(), POLLIN, 0};
    }
    // With nothing to poll (no captured pipe left and no pidfd) the whole timeout is slept.
    if (count == 0) {
        std::this_thread::sleep_for(timeout);
        return;
    }
    ::poll(watched.data(), count, static_cast<int>(timeout.count()));
}

}  // namespace corvinel::compile
