/*
 * Exercises ChildProcess, which starts a program from an argument vector without a shell,
 * optionally in a working folder and with extra environment variables. Its output mode decides
 * whether standard output, both streams or neither are piped, or whether they are inherited. A
 * caller either drains everything with outputToEnd or loops over waitForActivity and
 * readAvailable, then reads exitStatus. An undetached child is ended with its object; a detached
 * one is reaped later by reapDetached or by the next start. A start that fails throws
 * text::FileError naming the program.
 */
#include "compile/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "process_output.h"
#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::compile {
namespace {

using namespace std::chrono_literals;

// Three million bytes exceed what a pipe buffers, so the writer stalls unless the reader keeps
// draining while it waits. The exit code 3 must still come through after all the output.
TEST(ChildProcessTest, CapturesEverythingAChattyToolPrintsAndItsExitStatus) {
    // Far more than a pipe holds, so the tool blocks unless it is read.
    ChildProcess child(
        {.arguments = {"/bin/sh", "-c", "head -c 3000000 /dev/zero | tr '\\0' x; exit 3"}});
    const std::string output = outputToEnd(child);
    EXPECT_EQ(output, std::string(3000000, 'x'));
    EXPECT_EQ(child.exitStatus(), 3);
}

// printf reuses its format for each remaining argument, so the text comes back whole in one pair
// of brackets and the empty argument comes back as "[]". A shell would have expanded the quotes,
// $(...), the backticks, * and ~.
TEST(ChildProcessTest, ArgumentsReachTheProgramAsTheyAreWithoutAnyShell) {
    const std::string text = "Demo \"help\"; $(touch x) `id` * ~ 'q' \\";
    EXPECT_EQ(outputToEnd({.arguments = {"/usr/bin/printf", "[%s]\\n", text, ""}}),
              "[" + text + "]\n[]\n");
}

TEST(ChildProcessTest, StandardInputIsEmptyAndAtItsEnd) {
    // cat copies its input until the end: it must end at once with nothing.
    ChildProcess child({.arguments = {"/bin/cat"}});
    EXPECT_EQ(outputToEnd(child), "");
    EXPECT_EQ(child.exitStatus(), 0);
}

TEST(ChildProcessTest, StandardErrorIsNotCaptured) {
    EXPECT_EQ(outputToEnd({.arguments = {"/bin/sh", "-c", "echo out; echo err >&2"}}), "out\n");
}

TEST(ChildProcessTest, StandardErrorHasAPipeOfItsOwnThatWakesTheWaitAndIsReadWhole) {
    // Far more than a pipe holds on each stream, then a last error and a long sleep.
    ChildProcess child({.arguments = {"/bin/sh", "-c",
                                      "head -c 3000000 /dev/zero | tr '\\0' x;"
                                      "head -c 3000000 /dev/zero | tr '\\0' y >&2;"
                                      "echo why >&2; exec sleep 60"},
                        .output = ChildOutput::CaptureWithErrors});
    std::string output;
    std::string errors;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The loop ends once the last error line has arrived, not when the child ends. The child then
    // sleeps for a minute, so it is still running and its error pipe is still open when checked.
    while (!errors.ends_with("why\n") && std::chrono::steady_clock::now() < deadline) {
        child.waitForActivity(60s);
        child.readAvailable(output);
        child.readAvailableErrors(errors);
    }
    EXPECT_EQ(output, std::string(3000000, 'x'));
    EXPECT_EQ(errors, std::string(3000000, 'y') + "why\n");
    EXPECT_FALSE(child.hasEnded());
    EXPECT_GE(child.errorDescriptor(), 0);
}

TEST(ChildProcessTest, RunsInTheWorkingFolderWithTheGivenVariables) {
    const testing::TempFolder folder;
    const std::string output = outputToEnd({.arguments = {"/bin/sh", "-c", "pwd; echo \"$LC_ALL\""},
                                            .workingFolder = folder.path(),
                                            .environment = {{"LC_ALL", "ja_JP.CP932"}}});
    EXPECT_EQ(output, std::filesystem::canonical(folder.path()).string() + "\nja_JP.CP932\n");
}

// The given variables are added to the caller's environment rather than replacing it. The variable
// is removed again right after the run so that other tests do not see it.
TEST(ChildProcessTest, KeepsTheCallersOtherVariables) {
    ::setenv("CORVINEL_TEST_KEPT", "kept", 1);
    const std::string output =
        outputToEnd({.arguments = {"/bin/sh", "-c", "echo \"$CORVINEL_TEST_KEPT\""},
                     .environment = {{"LC_ALL", "C"}}});
    ::unsetenv("CORVINEL_TEST_KEPT");
    EXPECT_EQ(output, "kept\n");
}

// ./print-args exists only in the fixtures folder, which InFolder makes the current folder until
// the test ends. The child runs in another folder, so the program path has to be resolved before
// the working folder changes.
TEST(ChildProcessTest, ARelativeProgramIsFoundFromTheCallersFolderNotTheChilds) {
    const testing::TempFolder folder;
    struct InFolder {
        std::filesystem::path previous = std::filesystem::current_path();
        explicit InFolder(const std::filesystem::path& folder) {
            std::filesystem::current_path(folder);
        }
        ~InFolder() { std::filesystem::current_path(previous); }
    } inFixtures(CORVINEL_COMPILE_FIXTURES);
    EXPECT_EQ(outputToEnd({.arguments = {"./print-args", "a"}, .workingFolder = folder.path()}),
              "[a]\n");
}

// Descriptor 57 is left open across exec on purpose. $$ is the shell's own pid, so the listing
// shows the shell's descriptors, which must be only the three standard ones.
TEST(ChildProcessTest, NoOtherDescriptorOfTheCallerReachesTheChild) {
    const int stray = ::open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
    ASSERT_GE(::dup2(stray, 57), 0);
    ::close(stray);
    const std::string output = outputToEnd({.arguments = {"/bin/sh", "-c", "ls /proc/$$/fd"}});
    ::close(57);
    EXPECT_EQ(output, "0\n1\n2\n");
}

TEST(ChildProcessTest, AProgramThatCannotStartThrowsNamingIt) {
    const testing::TempFolder folder;
    const auto notExecutable = folder.write("tool", "#!/bin/sh\necho never\n");
    std::filesystem::permissions(
        notExecutable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto badInterpreter = folder.write("bad", "#!/no/such/interpreter\n");
    std::filesystem::permissions(badInterpreter, std::filesystem::perms::owner_all);

    // A file without execute permission, a script whose interpreter does not exist, and a path
    // with no file are the three ways the start fails here.
    for (const auto& program : {notExecutable, badInterpreter, folder / "missing"}) {
        SCOPED_TRACE(program.string());
        try {
            ChildProcess child({.arguments = {program.string()}});
            FAIL() << "started";
        } catch (const text::FileError& error) {
            EXPECT_EQ(error.file(), program);
            EXPECT_FALSE(error.reason().empty());
        }
    }
}

// Without a pipe the output counts as closed from the start, so outputToEnd returns at once with
// nothing, and exitStatus is still the real one.
TEST(ChildProcessTest, InheritAndDiscardLeaveNoPipeToRead) {
    for (const ChildOutput mode : {ChildOutput::Inherit, ChildOutput::Discard}) {
        ChildProcess child({.arguments = {"/bin/true"}, .output = mode});
        EXPECT_TRUE(child.outputClosed());
        EXPECT_EQ(child.errorDescriptor(), -1);
        EXPECT_EQ(outputToEnd(child), "");
        EXPECT_EQ(child.exitStatus(), 0);
    }
}

// waitForActivity has to return when the child ends, even with no pipe to watch, well before its
// 60-second limit. Afterwards, kill with signal 0 failing with ESRCH shows that the destroyed
// object ended and reaped its child, leaving not even a zombie.
TEST(ChildProcessTest, WaitingEndsWhenTheChildEndsAndAnUndetachedChildIsEndedWithItsObject) {
    ChildProcess quick(
        {.arguments = {"/bin/sh", "-c", "exec sleep 0.1"}, .output = ChildOutput::Discard});
    const auto start = std::chrono::steady_clock::now();
    quick.waitForActivity(60s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_TRUE(quick.hasEnded());

    pid_t pid;
    {
        ChildProcess slow({.arguments = {"/bin/sleep", "60"}});
        pid = slow.pid();
        EXPECT_FALSE(slow.hasEnded());
    }
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// Whether pid is still a process of ours (a zombie is one).
bool stillThere(pid_t pid) {
    return ::kill(pid, 0) == 0;
}

// Waits until the child has ended and only its zombie is left.
void waitForZombie(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    const std::filesystem::path stat = "/proc/" + std::to_string(pid) + "/stat";
    for (;;) {
        std::string line;
        // A temporary ifstream reads the first line. If the file cannot be read the line stays
        // empty, and the loop tries again after a pause.
        std::getline(std::ifstream(stat), line);
        // The state letter follows the last ')' because the command name in parentheses may itself
        // contain blanks or parentheses.
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && line.compare(close, 4, ") Z ") == 0) {
            return;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << line;
        std::this_thread::sleep_for(10ms);
    }
}

TEST(ChildProcessTest, ADetachedChildThatOutlivesItsObjectIsReapedOnceItEnds) {
    pid_t pid;
    {
        ChildProcess child({.arguments = {"/bin/sleep", "0.1"}, .output = ChildOutput::Discard});
        child.detach();
        pid = child.pid();
    }
    waitForZombie(pid);
    // The child is a zombie at this point, so only an explicit reap can make kill(pid, 0) fail.
    ChildProcess::reapDetached();
    EXPECT_FALSE(stillThere(pid));

    // Starting the next child reaps one too.
    {
        ChildProcess child({.arguments = {"/bin/sleep", "0.1"}, .output = ChildOutput::Discard});
        child.detach();
        pid = child.pid();
    }
    waitForZombie(pid);
    EXPECT_EQ(outputToEnd({.arguments = {"/bin/true"}}), "");
    EXPECT_FALSE(stillThere(pid));
}

TEST(ChildProcessTest, AChildWaitedForElsewhereEndsWithAnUnknownStatus) {
    // With SIGCHLD ignored the system reaps children itself.
    struct IgnoringChildren {
        struct sigaction previous {};
        IgnoringChildren() {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGCHLD, &ignore, &previous);
        }
        ~IgnoringChildren() { ::sigaction(SIGCHLD, &previous, nullptr); }
    } ignoring;
    // Because the system reaps the child, the class cannot learn its exit code 3 and reports
    // kUnknownStatus instead.
    ChildProcess child({.arguments = {"/bin/sh", "-c", "exit 3"}, .output = ChildOutput::Discard});
    EXPECT_EQ(outputToEnd(child), "");
    EXPECT_EQ(child.exitStatus(), ChildProcess::kUnknownStatus);
}

TEST(ChildProcessTest, ReadsAtMostTheLimitPerCall) {
    // Less than any pipe holds, so the tool ends without being read.
    ChildProcess child({.arguments = {"/bin/sh", "-c", "head -c 50000 /dev/zero"}});
    while (!child.hasEnded()) {
        child.waitForActivity(1s);
    }
    std::string output;
    // The first call stops at its limit of 1000 bytes. The second call, with the default limit,
    // takes the remaining 49000 bytes at once.
    EXPECT_EQ(child.readAvailable(output, 1000), 1000u);
    EXPECT_EQ(child.readAvailable(output), 49000u);
    EXPECT_EQ(output.size(), 50000u);
}

}  // namespace
}  // namespace corvinel::compile
