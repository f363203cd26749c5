/*
 * Reads and writes files through POSIX calls, so every failure becomes a FileError naming the
 * target. A replacing write goes to a random temporary beside the file; it is flushed, renamed
 * over the file, and the folder is flushed, so readers see either the old bytes or the new.
 * StagedFiles spreads this over several files and renames them all at commit. Derived files are
 * instead overwritten in place, and only when their bytes differ. Temporaries older than this run
 * can be listed and removed.
 */
#include "text/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "text/file_error.h"
#include "text/unique_fd.h"

namespace corvinel::text {

namespace {

[[noreturn]] void throwSystemError(const std::filesystem::path& file) {
    throw FileError(file, systemReason(errno));
}

// write may take fewer bytes than asked, so the rest goes out in further calls. A call interrupted
// by a signal is retried.
void writeAll(int fd, std::string_view bytes, const std::filesystem::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwSystemError(file);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Writes everything, flushes it to disk and closes, so that a failure at any
// of these steps is reported rather than lost.
void writeSyncAndClose(UniqueFd& fd, std::string_view bytes, const std::filesystem::path& file) {
    writeAll(fd.get(), bytes, file);
    // close's result is checked too, since a deferred write error can show up there.
    if (::fsync(fd.get()) != 0 || fd.close() != 0) {
        throwSystemError(file);
    }
}

// The permissions of the file being replaced, if it exists; a new file gets
// 0666 less the process's umask, which the kernel applies at creation.
std::optional<mode_t> existingMode(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type. Any stat failure, not only a missing file, counts as no mode.
    return status.st_mode & 07777;
}

off_t sizeOf(int fd, const std::filesystem::path& file) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        throwSystemError(file);
    }
    return status.st_size;
}

// Whether the file, read from its start without moving the offset, holds
// exactly these bytes (the caller has compared the sizes).
bool holdsBytes(int fd, std::string_view bytes, const std::filesystem::path& file) {
    std::array<char, 65536> buffer;
    off_t offset = 0;
    while (!bytes.empty()) {
        // pread leaves the descriptor's offset at 0, which writeDerivedFile relies on to write
        // from the start afterwards.
        const ssize_t got =
            ::pread(fd, buffer.data(), std::min(buffer.size(), bytes.size()), offset);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwSystemError(file);
        }
        const auto length = static_cast<std::size_t>(got);
        // A read of 0 means the file ended before the bytes did.
        if (length == 0 || bytes.substr(0, length) != std::string_view(buffer.data(), length)) {
            return false;
        }
        bytes.remove_prefix(length);
        offset += got;
    }
    return true;
}

// writeFileAtomic's temporary files: this prefix and six hex digits.
constexpr std::string_view kTemporaryPrefix = ".cvl.tmp";
constexpr std::size_t kTemporaryDigits = 6;

std::string temporaryName(unsigned number) {
    char digits[16];
    // Only the low 24 bits are kept: 0x1234abcd gives "34abcd". The result is always six lowercase
    // digits, as isTemporaryName expects.
    std::snprintf(digits, sizeof digits, "%06x", number & 0xFFFFFFu);
    return std::string(kTemporaryPrefix) + digits;
}

bool isTemporaryName(std::string_view name) {
    // The prefix is 8 characters, so a match is exactly 14 long, with only lowercase hex after the
    // prefix.
    return name.size() == kTemporaryPrefix.size() + kTemporaryDigits &&
           name.starts_with(kTemporaryPrefix) &&
           name.find_first_not_of("0123456789abcdef", kTemporaryPrefix.size()) ==
               std::string_view::npos;
}

// Taken when the program starts: a temporary file written before it cannot
// belong to a save of this run.
const std::filesystem::file_time_type kProgramStart = std::filesystem::file_time_type::clock::now();

}  // namespace

std::string readFile(const std::filesystem::path& file) {
    auto bytes = readFileIfExists(file);
    if (!bytes) {
        throw FileError(file, systemReason(ENOENT));
    }
    return std::move(*bytes);
}

std::optional<std::string> readFileIfExists(const std::filesystem::path& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Only a missing file gives none; any other open failure throws.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throwSystemError(file);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        throwSystemError(file);
    }
    if (S_ISDIR(status.st_mode)) {
        throw FileError(file, systemReason(EISDIR));
    }
    // One byte more than the file holds, so the read that finds its end
    // needs no larger buffer (growing copied every file once more).
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        // Reached only when the file grew after fstat. An empty file gets its one spare byte, and
        // the first read returns 0.
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwSystemError(file);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

Lines readLines(const std::filesystem::path& file) {
    return splitLines(readFile(file));
}

namespace {

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A flushed temporary beside file holding bytes, with file's permissions.
std::filesystem::path writeTemporaryFor(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = folderOf(file);
    const std::optional<mode_t> keptMode = existingMode(file);
    // Each thread seeds its own generator once from random_device.
    static thread_local std::mt19937 random{std::random_device{}()};
    std::filesystem::path temporary;
    int raw = -1;
    // O_EXCL makes a taken name fail with EEXIST, and only that failure tries another name, up to
    // 100 times. After 100 collisions errno is still EEXIST, and that is what gets reported.
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temporary = folder / temporaryName(static_cast<unsigned>(random()));
        raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) {
            // The folder itself refuses the write: name the target, not our temporary.
            throwSystemError(file);
        }
    }
    if (raw < 0) {
        throwSystemError(file);
    }
    UniqueFd fd(raw);
    try {
        // fchmod is not subject to the umask, so the temporary gets exactly the bits of the file
        // it replaces.
        if (keptMode && ::fchmod(fd.get(), *keptMode) != 0) {
            throwSystemError(file);
        }
        writeSyncAndClose(fd, bytes, file);
    } catch (...) {
        ::unlink(temporary.c_str());
        // The partial temporary has been removed before the error goes on.
        throw;
    }
    return temporary;
}

}  // namespace

void syncFolder(const std::filesystem::path& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        // If the folder cannot be opened, open's errno is reported; otherwise fsync's.
        throwSystemError(folder);
    }
}

void writeFileAtomic(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path temporary = writeTemporaryFor(file, bytes);
    // The temporary lies in the same folder, so rename replaces the file in one step on one file
    // system.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // errno is saved first because unlink may overwrite it.
        const int reason = errno;
        ::unlink(temporary.c_str());
        throw FileError(file, systemReason(reason));
    }
    // Flushing the folder makes the rename itself survive a crash.
    syncFolder(folderOf(file));
}

StagedFiles::~StagedFiles() {
    // Only entries not yet renamed remain here, so only their temporaries are removed.
    for (const Staged& staged : m_staged) {
        ::unlink(staged.temporary.c_str());
    }
}

void StagedFiles::stage(const std::filesystem::path& file, std::string_view bytes) {
    // Reserving first means the vector's growth cannot fail once the temporary is on disk.
    m_staged.reserve(m_staged.size() + 1);
    m_staged.push_back({writeTemporaryFor(file, bytes), file});
}

void StagedFiles::commit() {
    std::vector<std::filesystem::path> folders;
    std::size_t renamed = 0;
    for (; renamed < m_staged.size(); ++renamed) {
        const Staged& staged = m_staged[renamed];
        if (::rename(staged.temporary.c_str(), staged.file.c_str()) != 0) {
            const int reason = errno;
            const std::filesystem::path failed = staged.file;
            // Files renamed before the failure stay replaced. Only the failed entry and those
            // after it remain, and the destructor unlinks their temporaries.
            m_staged.erase(m_staged.begin(), m_staged.begin() + static_cast<long>(renamed));
            throw FileError(failed, systemReason(reason));
        }
        // Each folder is synced once, however many staged files it holds.
        if (std::find(folders.begin(), folders.end(), folderOf(staged.file)) == folders.end()) {
            folders.push_back(folderOf(staged.file));
        }
    }
    // Cleared before syncing, so a sync failure leaves nothing for the destructor to unlink.
    m_staged.clear();
    for (const auto& folder : folders) {
        syncFolder(folder);
    }
}

void writeFileIfChanged(const std::filesystem::path& file, std::string_view bytes,
                        std::optional<std::string_view> currentBytes) {
    // With no current bytes the file is always written. Equal bytes leave the file and its
    // modification time untouched.
    if (!currentBytes || bytes != *currentBytes) {
        writeFileAtomic(file, bytes);
    }
}

bool createNewFile(const std::filesystem::path& file, std::string_view bytes) {
    // O_EXCL makes the existence check and the creation one step, so an existing file is never
    // overwritten.
    const int raw = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0) {
        if (errno == EEXIST) {
            return false;
        }
        throwSystemError(file);
    }
    UniqueFd fd(raw);
    try {
        writeSyncAndClose(fd, bytes, file);
    } catch (...) {
        ::unlink(file.c_str());
        // The half-written new file has been removed before the error goes on.
        throw;
    }
    return true;
}

void writeLines(const std::filesystem::path& file, const Lines& lines) {
    writeFileAtomic(file, joinLines(lines));
}

void writeDerivedFile(const std::filesystem::path& file, std::string_view bytes) {
    // Opened without O_TRUNC, so a file that already holds these bytes is only read and keeps its
    // modification time.
    UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        throwSystemError(file);
    }
    const off_t currentSize = sizeOf(fd.get(), file);
    if (static_cast<std::uint64_t>(currentSize) == bytes.size() &&
        holdsBytes(fd.get(), bytes, file)) {
        return;
    }
    // Overwritten in place and cut only where it was longer: truncating to
    // nothing first frees every block, which costs a discard per file.
    writeAll(fd.get(), bytes, file);
    // A 10-byte file given 6 bytes is written and then cut to 6; given 12 bytes, the write alone
    // extends it. Unlike the atomic writes, nothing here is fsynced.
    if (static_cast<std::uint64_t>(currentSize) > bytes.size() &&
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) {
        throwSystemError(file);
    }
    if (fd.close() != 0) {
        throwSystemError(file);
    }
}

void syncFileSystem(const std::filesystem::path& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // syncfs flushes the whole file system holding folder, not just that folder.
    if (fd.get() < 0 || ::syncfs(fd.get()) != 0) {
        throwSystemError(folder);
    }
}

void createFolders(const std::filesystem::path& folder) {
    std::error_code error;
    // An existing folder is not an error for create_directories.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FileError(folder, systemReason(error.value()));
    }
}

std::vector<std::filesystem::path> leftoverTemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> leftovers;
    std::error_code error;
    // An error opening or stepping through the folder ends the listing with what was found so far,
    // so a missing folder gives an empty list.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code entryError;
        // symlink_status does not follow links, so only regular files themselves qualify. A
        // failure of either query excludes the entry.
        if (isTemporaryName(entry->path().filename().string()) &&
            entry->symlink_status(entryError).type() == std::filesystem::file_type::regular &&
            entry->last_write_time(entryError) < kProgramStart && !entryError) {
            leftovers.push_back(entry->path());
        }
    }
    // Sorted so the order does not depend on the directory's own order.
    std::sort(leftovers.begin(), leftovers.end());
    return leftovers;
}

void removeLeftoverTemporaryFiles(const std::filesystem::path& folder) noexcept {
    try {
        for (const std::filesystem::path& file : leftoverTemporaryFiles(folder)) {
            std::error_code ignored;
            // A file that cannot be removed is skipped silently.
            std::filesystem::remove(file, ignored);
        }
    } catch (const std::exception&) {
        // Out of memory while listing: the leftovers wait for the next open.
    }
}

}  // namespace corvinel::text
