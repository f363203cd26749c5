/*
 * Tests a lock file that sits beside a project file and names the process that holds the project.
 * The fixture makes a temporary "Help.cprj", the path of its lock "Help.cprj.lock", and a
 * LockHolder for this process. refusalOf turns a refused take into its message text and a granted
 * take into an empty string. The tests cover a live child process that keeps the lock, takeover of
 * holders known to be gone, removal of the file only by its maker while the file still names it,
 * and the helpers that name and parse lock files.
 */
#include "core/project_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "support/temp_folder.h"
#include "text/files.h"

namespace corvinel::core {
namespace {

namespace fs = std::filesystem;

class ProjectLockTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    fs::path project = folder.write("Help.cprj", "[Project]\r\n");
    fs::path lockFile = folder / "Help.cprj.lock";
    // The host and boot fields of this process are reused below to build holders that differ from
    // it only in pid, host or boot.
    LockHolder self = thisProcess();
};

// The lock granted in the success case is a temporary, so it is released as soon as the statement
// ends; the takeover cases rely on this to find the file gone again.
std::string refusalOf(const fs::path& project, const LockHolder& self) {
    try {
        ProjectLock::take(project, self);
    } catch (const ProjectInUseError& error) {
        return error.what();
    }
    return {};
}

// A second program opening the project while the first runs is refused by
// name; once the first is killed, its lock is taken over.
TEST_F(ProjectLockTest, ARunningHolderKeepsTheProjectAndAKilledOnesLockIsTakenOver) {
    // The pipe makes the parent wait until the child really holds the lock; without it the parent
    // could try first and take the lock itself.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child keeps this lock alive while paused, so the lock stays held until the parent
        // kills it.
        const ProjectLock lock = ProjectLock::take(project);
        const char done = lock.holds() ? 'y' : 'n';
        static_cast<void>(::write(ready[1], &done, 1));
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    // Blocks until the child has written its one byte.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(taken, 'y');

    // The lock file starts with "pid@host", for example "4321@myhost". The refusal must name both
    // the lock file path and this holder.
    const std::string holder = std::to_string(child) + "@" + self.host;
    const std::string refusal = refusalOf(project, self);
    EXPECT_NE(refusal.find(lockFile.string()), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(holder), std::string::npos) << refusal;
    EXPECT_EQ(text::readFile(lockFile).substr(0, holder.size()), holder);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL runs no destructors, so the next take has to judge from the file alone that its
    // holder is gone.
    ASSERT_TRUE(fs::exists(lockFile));  // a killed program leaves its lock
    {
        const ProjectLock lock = ProjectLock::take(project, self);
        EXPECT_TRUE(lock.holds());
        // After takeover the file holds exactly this process's bytes.
        EXPECT_EQ(text::readFile(lockFile), self.fileBytes());
    }
    EXPECT_FALSE(fs::exists(lockFile));
}

TEST_F(ProjectLockTest, OnlyAHolderKnownGoneIsTakenOver) {
    // The parent process is surely running on this host and boot, so a holder naming it counts as
    // alive.
    const LockHolder parent{static_cast<long>(::getppid()), self.host, self.boot};
    // The same pid under a different boot cannot be the same process, so this lock is taken over.
    const LockHolder otherBoot{parent.pid, self.host, "an-earlier-boot"};
    // A holder on another host cannot be checked from here, so this lock is refused and its holder
    // is named.
    const LockHolder otherHost{999999, "elsewhere", self.boot};
    const struct {
        const char* what;
        std::string bytes;
        const char* refusal;  // none: taken over
    } cases[] = {
        {"a running process here", parent.fileBytes(), "の Corvinel が開いています"},
        {"a process of an earlier boot", otherBoot.fileBytes(), nullptr},
        {"a process on another machine", otherHost.fileBytes(), "999999@elsewhere"},
        {"a damaged lock", "garbage\r\n", "壊れています"},
        {"an empty lock", "", "壊れています"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text::writeFileAtomic(lockFile, c.bytes);
        const std::string refusal = refusalOf(project, self);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "");
            EXPECT_FALSE(fs::exists(lockFile));  // released again at once
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
            // A refused take leaves the lock file byte for byte as it was.
            EXPECT_EQ(text::readFile(lockFile), c.bytes);
        }
    }
}

TEST_F(ProjectLockTest, ALockIsRemovedOnlyByItsMakerAndOnlyWhileItNamesIt) {
    {
        const ProjectLock lock = ProjectLock::take(project, self);
        // A second take by the same holder does not throw; it gives a lock that does not hold.
        // Only the first lock removes the file when it goes out of scope.
        const ProjectLock again = ProjectLock::take(project, self);
        EXPECT_TRUE(lock.holds());
        EXPECT_FALSE(again.holds());
    }
    EXPECT_FALSE(fs::exists(lockFile));

    const LockHolder other{static_cast<long>(::getppid()), self.host, self.boot};
    {
        const ProjectLock lock = ProjectLock::take(project, self);
        // Because the file now names another holder, the destructor leaves it in place.
        text::writeFileAtomic(lockFile, other.fileBytes());  // taken over behind its back
    }
    EXPECT_EQ(text::readFile(lockFile), other.fileBytes());

    // Where no lock can be made the project still opens.
    const ProjectLock nowhere = ProjectLock::take(folder / "gone" / "Help.cprj", self);
    EXPECT_FALSE(nowhere.holds());
}

TEST(ProjectLockFile, SitsBesideTheProjectAndIsKnownByItsName) {
    // The lock path is the project path plus ".lock". The name check ignores the folder and letter
    // case, but it needs a non-empty name before ".cprj.lock".
    EXPECT_EQ(projectLockFile("/p/Help.cprj"), fs::path("/p/Help.cprj.lock"));
    EXPECT_TRUE(isProjectLockFileName("Help.cprj.lock"));
    EXPECT_TRUE(isProjectLockFileName("/p/HELP.CPRJ.LOCK"));
    EXPECT_FALSE(isProjectLockFileName("Help.lock"));
    EXPECT_FALSE(isProjectLockFileName(".cprj.lock"));
    // The file holds "pid@host", then an optional boot line; a missing boot line parses as an
    // empty boot.
    EXPECT_EQ(parseLockHolder("12@h\r\nb\r\n"), (LockHolder{12, "h", "b"}));
    EXPECT_EQ(parseLockHolder("12@h"), (LockHolder{12, "h", ""}));
    // Rejected: a zero or negative pid, an empty pid or host, a pid that is not a number, a
    // ten-digit pid, and text with no "@".
    for (const char* odd : {"0@h", "-1@h", "@h", "12@", "x@h", "1234567890@h", "12 h"}) {
        EXPECT_EQ(parseLockHolder(odd), std::nullopt) << odd;
    }
}

}  // namespace
}  // namespace corvinel::core
