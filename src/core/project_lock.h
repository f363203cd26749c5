#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "text/file_error.h"

namespace corvinel::core {

// Who holds a project open: the process, the machine it runs on, and that
// machine's boot (a pid of an earlier boot names no process of this one).
struct LockHolder {
    long pid = 0;
    std::string host;
    std::string boot;

    // "1234@host", as the user is told.
    std::string name() const { return std::to_string(pid) + '@' + host; }
    // The lock file's bytes: the name, then the boot, CR LF after each.
    std::string fileBytes() const;
    friend bool operator==(const LockHolder&, const LockHolder&) = default;
};

// What a lock file says; none when it names no process.
std::optional<LockHolder> parseLockHolder(std::string_view bytes);

// This process on this machine.
LockHolder thisProcess();

// Whether the holder certainly runs no longer: it ran on this machine
// (self's host) and its boot is over or its process has ended. A holder on
// another machine cannot be asked and counts as running.
bool holderIsGone(const LockHolder& holder, const LockHolder& self);

// The lock file beside the project file: its name with ".lock" added
// ("Help.cprj.lock"). Never published with the project's pages.
std::filesystem::path projectLockFile(const std::filesystem::path& projectFile);
bool isProjectLockFileName(const std::filesystem::path& fileName);

// Another running Corvinel has the project open: file() is the lock file.
class ProjectInUseError : public text::FileError {
  public:
    ProjectInUseError(std::filesystem::path lockFile, const std::optional<LockHolder>& holder);
};

// This process's claim on one project, so that a second Corvinel does not
// open it and the two saves overwrite each other. Gone with the object:
// the lock file is removed while it still names this process.
class ProjectLock final {
  public:
    // Makes the lock file naming self. A lock whose holder is gone (see
    // holderIsGone) is taken over, one naming self is kept; any other throws
    // ProjectInUseError. Where no file can be made (a read-only folder, where
    // no other instance can save either) the lock holds nothing.
    static ProjectLock take(const std::filesystem::path& projectFile,
                            const LockHolder& self = thisProcess());

    ProjectLock(ProjectLock&& other) noexcept;
    ProjectLock& operator=(ProjectLock&& other) noexcept;
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;
    ~ProjectLock();

    const std::filesystem::path& file() const noexcept { return m_file; }
    // Whether the lock file is this lock's to remove.
    bool holds() const noexcept { return m_holds; }

  private:
    ProjectLock(std::filesystem::path file, LockHolder self, bool holds)
        : m_file(std::move(file)), m_self(std::move(self)), m_holds(holds) {}
    void release() noexcept;

    std::filesystem::path m_file;
    LockHolder m_self;
    bool m_holds = false;
};

}  // namespace corvinel::core
