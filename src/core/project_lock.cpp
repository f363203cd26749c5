/*
 * Keeps a second running instance from opening a project by placing a lock file beside the project
 * file. take tries to create the file with this process's LockHolder bytes: a pid@host line, then
 * the boot line. If the file already exists, take reads and parses it. A holder equal to self is
 * kept. A holder found gone on this host is removed and the file is made again. Any other holder
 * throws ProjectInUseError. The returned ProjectLock removes the file on destruction or
 * move-assignment, and only while the file still equals self's bytes. A lock with holds() false
 * never removes anything.
 */
#include "core/project_lock.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "text/files.h"
#include "text/lines.h"
#include "text/numbers.h"
#include "text/sjis.h"

namespace corvinel::core {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kProjectSuffix = ".cprj.lock";

std::string hostName() {
    // The buffer starts zeroed and gethostname gets one byte less than its size, so a truncated
    // name still ends in a null.
    std::array<char, 256> name{};
    // Any failure gives "localhost", so two machines that both fail compare as the same host.
    if (::gethostname(name.data(), name.size() - 1) != 0) {
        return "localhost";
    }
    return name.data();
}

// Changes with every boot of this machine; empty where the system has none.
std::string bootId() {
    try {
        // A missing file yields empty text, which has no lines, so the result is empty. Only the
        // first line is kept, which drops the line ending.
        const auto lines = text::splitLines(
            text::readFileIfExists("/proc/sys/kernel/random/boot_id").value_or(""));
        return lines.empty() ? std::string() : lines.front();
    } catch (const text::FileError&) {
        return {};
    }
}

// kill treats pid 0 and negative pids as process groups, so these count as not running instead of
// being signalled.
bool processRuns(long pid) {
    // Signal 0 only asks; EPERM is a running process of another user.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

bool isDigits(std::string_view text) {
    // At most nine digits keeps the later std::stol within a long even where long is 32 bits
    // (999999999 < 2^31).
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string inUseReason(const std::optional<LockHolder>& holder) {
    if (!holder) {
        return "このプロジェクトは他の Corvinel が開いているか、ロックファイルが壊れています。"
               "どの Corvinel も開いていなければ、このファイルを削除してから開いてください";
    }
    return "このプロジェクトは " + holder->name() +
           " の Corvinel が開いています。そちらで閉じてから開いてください"
           "(そのプロセスがもう動いていなければ、このファイルを削除してください)";
}

}  // namespace

std::string LockHolder::fileBytes() const {
    std::string bytes;
    text::appendLine(bytes, name());
    text::appendLine(bytes, boot);
    return bytes;
}

std::optional<LockHolder> parseLockHolder(std::string_view bytes) {
    const text::Lines lines = text::splitLines(bytes);
    if (lines.empty()) {
        return std::nullopt;
    }
    const std::string_view first = lines.front();
    const std::size_t at = first.find('@');
    // Rejects a line with no '@', a pid part that is empty or not all digits, or an empty host.
    // "1234@pc" passes, while "@pc", "12a@pc" and "1234@" fail.
    if (at == std::string_view::npos || !isDigits(first.substr(0, at)) || at + 1 == first.size()) {
        return std::nullopt;
    }
    LockHolder holder;
    holder.pid = std::stol(std::string(first.substr(0, at)));
    holder.host = first.substr(at + 1);
    // A file with one line leaves boot empty, and holderIsGone then skips the boot comparison.
    if (lines.size() > 1) {
        holder.boot = lines[1];
    }
    // "0@pc" passes isDigits but names no process, so it is rejected here.
    if (holder.pid <= 0) {
        return std::nullopt;
    }
    return holder;
}

LockHolder thisProcess() {
    return {static_cast<long>(::getpid()), hostName(), bootId()};
}

bool holderIsGone(const LockHolder& holder, const LockHolder& self) {
    // A holder on another host is never checked locally and blocks the open.
    if (holder.host != self.host) {
        return false;
    }
    // Boots are compared only when both ids are known. A different boot id makes the lock stale
    // even if an unrelated process now has the same pid.
    const bool otherBoot = !holder.boot.empty() && !self.boot.empty() && holder.boot != self.boot;
    return otherBoot || !processRuns(holder.pid);
}

fs::path projectLockFile(const fs::path& projectFile) {
    fs::path file = projectFile;
    file += kLockSuffix;
    return file;
}

bool isProjectLockFileName(const fs::path& fileName) {
    // The name must be longer than the suffix, so ".cprj.lock" alone does not match. The case is
    // ignored, so "Help.CPRJ.LOCK" matches.
    const std::string name = fileName.filename().string();
    return name.size() > kProjectSuffix.size() &&
           text::equalsIgnoreCase(
               std::string_view(name).substr(name.size() - kProjectSuffix.size()), kProjectSuffix);
}

ProjectInUseError::ProjectInUseError(fs::path lockFile, const std::optional<LockHolder>& holder)
    : FileError(std::move(lockFile), inUseReason(holder)) {}

ProjectLock ProjectLock::take(const fs::path& projectFile, const LockHolder& self) {
    const fs::path file = projectLockFile(projectFile);
    std::optional<LockHolder> holder;
    // Twice: a lock found gone is removed and made anew, once. Two programs
    // taking over the same gone lock at the same instant could both win.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Only a true result means this call created the file, so only then does the lock hold
            // it and later remove it.
            if (text::createNewFile(file, self.fileBytes())) {
                return ProjectLock(file, self, true);
            }
        } catch (const text::FileError&) {
            // Any FileError while creating gives a lock that holds nothing, and opening goes on
            // without a lock file.
            return ProjectLock(file, self, false);
        }
        std::optional<std::string> bytes;
        try {
            bytes = text::readFileIfExists(file);
        } catch (const text::FileError&) {
            // An existing but unreadable file counts as in use by an unknown holder.
            throw ProjectInUseError(file, std::nullopt);
        }
        if (!bytes) {
            continue;  // released meanwhile
        }
        holder = parseLockHolder(*bytes);
        // Equality needs pid, host and boot to match. holds stays false, so this object never
        // deletes the file.
        if (holder && *holder == self) {
            return ProjectLock(file, self, false);  // its maker removes it
        }
        // An unparseable file also stops here, and the error then tells the user to delete it.
        if (!holder || !holderIsGone(*holder, self)) {
            break;
        }
        std::error_code ignored;
        // A removal error is ignored. The next createNewFile shows whether the file is really
        // gone, and after the second pass the loop ends and throws.
        fs::remove(file, ignored);
    }
    // holder is the last one parsed. It stays empty when the file was unparseable or vanished on
    // both passes.
    throw ProjectInUseError(file, holder);
}

// Clearing other.m_holds leaves exactly one object responsible for removing the file.
ProjectLock::ProjectLock(ProjectLock&& other) noexcept
    : m_file(std::move(other.m_file)),
      m_self(std::move(other.m_self)),
      m_holds(std::exchange(other.m_holds, false)) {}

ProjectLock& ProjectLock::operator=(ProjectLock&& other) noexcept {
    if (this != &other) {
        // This object's own lock is released first, so it is not lost when the other's file
        // replaces it.
        release();
        m_file = std::move(other.m_file);
        m_self = std::move(other.m_self);
        m_holds = std::exchange(other.m_holds, false);
    }
    return *this;
}

ProjectLock::~ProjectLock() {
    release();
}

void ProjectLock::release() noexcept {
    if (!m_holds) {
        return;
    }
    // Cleared before the attempt, so a later call (the destructor after a move-assignment) does
    // nothing even when removal fails.
    m_holds = false;
    try {
        // Taken over meanwhile by another program (ours was thought gone): theirs stays.
        if (text::readFileIfExists(m_file) == m_self.fileBytes()) {
            std::error_code ignored;
            fs::remove(m_file, ignored);
        }
    } catch (...) {
        // A folder gone or read-only keeps the file; the next start takes it over.
    }
}

}  // namespace corvinel::core
