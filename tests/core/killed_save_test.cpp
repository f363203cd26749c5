// A save killed at any moment leaves a project that opens: every topic body
// its old or its new text, "Contents.tdb" whole and listing every topic file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "bench/core/project_generator.h"
#include "core/project.h"
#include "support/temp_folder.h"

namespace corvinel::core {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kNodes = 2000;
constexpr int kKills = CORVINEL_SAVE_KILLS;

// Two texts per topic of different lengths, so a cut file matches neither.
std::string bodyText(const TTopicItem& item, bool newer) {
    std::string body;
    const std::string line =
        "<p>" + item.FileName.bytes() + (newer ? " new text" : " old") + "</p>\r\n";
    for (int i = 0; i < (newer ? 9 : 6); ++i) {
        body += line;
    }
    return body;
}

bool isNewer(const TTopicItem& item) {
    return item.Body.bytes() == bodyText(item, true);
}

// Every body and title to the other text of the last save's titles: a save
// then rewrites every file.
void flip(Project& project) {
    const TreeNode* first = project.tree().firstRoot();
    const bool newer = first == nullptr || first->item().Name.bytes().back() != 'N';
    project.tree().forEach([&project, newer](TreeNode& node) {
        project.tree().updateItem(node, [newer](TTopicItem& item) {
            item.Body = text::SjisText(bodyText(item, newer));
            std::string name = item.Name.bytes();
            name.back() = newer ? 'N' : 'O';
            item.Name = text::SjisText(name);
        });
    });
    project.setModified();
}

// Where the project lives: memory when it can, since a killed process
// leaves its written pages to the kernel whatever the file system.
fs::path scratchBase() {
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

class ScratchFolder {
  public:
    ScratchFolder()
        : m_path(scratchBase() / ("corvinel-killed-save-" + std::to_string(::getpid()))) {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

  private:
    fs::path m_path;
};

// Saves the project again and again with flipped texts until killed; writes
// one byte to ready once it has opened it.
pid_t startSavingChild(const fs::path& projectFile, int ready) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    try {
        Project project;
        project.open(projectFile);
        flip(project);
        if (::write(ready, "r", 1) != 1) {
            ::_exit(4);
        }
        for (;;) {
            project.save();
            flip(project);
        }
    } catch (...) {
        ::_exit(3);
    }
}

// Returns how many the killed save left.
int removeTemporaries(const fs::path& folder) {
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".cvl.tmp")) {
            fs::remove(entry.path());
            ++removed;
        }
    }
    return removed;
}

struct Found {
    bool mixedBodies = false;
};

// Opens the project as a user would and checks every record and body.
Found checkProject(const fs::path& projectFile, std::size_t nodes) {
    Project project;
    project.open(projectFile);
    EXPECT_FALSE(project.loadProblem());
    EXPECT_EQ(project.tree().size(), nodes);
    std::size_t newer = 0;
    std::size_t newerNames = 0;
    std::size_t bad = 0;
    project.tree().forEach([&](const TreeNode& node) {
        const TTopicItem& item = node.item();
        if (isNewer(item)) {
            ++newer;
        } else if (item.Body.bytes() != bodyText(item, false)) {
            ++bad;
            ADD_FAILURE() << item.FileName.bytes() << " holds neither text: " << item.Body.bytes();
        }
        newerNames += item.Name.bytes().back() == 'N' ? 1 : 0;
    });
    EXPECT_EQ(bad, 0u);
    // "Contents.tdb" is replaced whole: all its titles from one save.
    EXPECT_TRUE(newerNames == 0 || newerNames == nodes) << newerNames << " of " << nodes;
    return {newer != 0 && newer != nodes};
}

TEST(KilledSave, EveryKillLeavesOldOrNewFilesAndWholeRecords) {
    const ScratchFolder scratch;
    const fs::path projectFile = bench::generateProject(scratch.path() / "p", kNodes);
    Clock::duration saveTime{};
    {
        Project project;
        project.open(projectFile);
        project.tree().forEach([&project](TreeNode& node) {
            project.tree().updateItem(node, [](TTopicItem& item) {
                item.Body = text::SjisText(bodyText(item, false));
                item.Name = text::SjisText(item.Name.bytes() + "O");
            });
        });
        project.save();
        for (int i = 0; i < 2; ++i) {
            flip(project);
            const auto start = Clock::now();
            project.save();
            saveTime = std::max(saveTime, Clock::now() - start);
        }
    }

    std::mt19937 random(20240601);
    // A little past the save's end, so some kills land between two saves.
    std::uniform_int_distribution<long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count() * 6 / 5);
    int mixed = 0;
    int writing = 0;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = startSavingChild(projectFile, ready[1]);
        ASSERT_GT(child, 0);
        ::close(ready[1]);
        char byte = 0;
        const bool opened = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (opened) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(opened && WIFSIGNALED(status)) << "the saving child stopped by itself";
        mixed += checkProject(projectFile, kNodes).mixedBodies ? 1 : 0;
        writing += removeTemporaries(projectFile.parent_path()) > 0 ? 1 : 0;
    }
    // The kills fell inside saves, both while files were written and while
    // they replaced the old ones, not only between saves. The few kills of a
    // sanitized build look for memory faults; they are too few to be sure of
    // reaching the short replacing.
    EXPECT_GE(writing + mixed, kKills / 2)
        << writing << " while writing, " << mixed << " while replacing";
    if constexpr (kKills >= 100) {
        EXPECT_GE(mixed, 1);
    }
    std::printf("%d kills while writing, %d while replacing, save %lld ms\n", writing, mixed,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(saveTime).count()));
}

}  // namespace
}  // namespace corvinel::core
