#include "translator/page_copies.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "text/stored_path.h"
#include "text/unique_fd.h"

namespace corvinel::translator {

namespace {

// Creates the target, or opens an existing one to be overwritten unless it is
// the source itself (emptying it would lose the page).
text::UniqueFd openTarget(const std::filesystem::path& target, const struct stat& source) {
    text::UniqueFd created(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, source.st_mode & 0777));
    if (created.get() >= 0 || errno != EEXIST) {
        return created;
    }
    text::UniqueFd existing(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (existing.get() < 0 && errno == ELOOP && ::unlink(target.c_str()) == 0) {
        // Written through, a link left in the output could reach any file.
        return text::UniqueFd(
            ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, source.st_mode & 0777));
    }
    struct stat status {};
    if (existing.get() < 0 || ::fstat(existing.get(), &status) != 0 ||
        (status.st_dev == source.st_dev && status.st_ino == source.st_ino) ||
        ::ftruncate(existing.get(), 0) != 0) {
        return text::UniqueFd();
    }
    return existing;
}

// The bytes are copied inside the kernel, as cp copies them.
void copyContent(int from, int to, off_t size) {
    off_t done = 0;
    while (done < size) {
        const auto rest = static_cast<std::size_t>(size - done);
        ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, rest, 0);
        if (copied < 0 &&
            (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
            copied = ::sendfile(to, from, nullptr, rest);
        }
        if (copied < 0 && errno == EINTR) {
            continue;
        }
        if (copied <= 0) {
            return;  // a failed copy is ignored; a shrunk source is copied as it is
        }
        done += copied;
    }
}

bool writeAll(int to, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(to, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads the page into bytes for its copy; false when the source cannot be read.
bool copyPageThroughMemory(const std::filesystem::path& source, const std::filesystem::path& target,
                           std::string& bytes) {
    const text::UniqueFd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (from.get() < 0 || ::fstat(from.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(from.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;  // a shrunk source is copied as it is
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    const text::UniqueFd to = openTarget(target, status);
    if (to.get() >= 0) {
        static_cast<void>(writeAll(to.get(), bytes));  // a failed copy is ignored
    }
    return true;
}

void copyPage(const std::filesystem::path& source, const std::filesystem::path& target) {
    const text::UniqueFd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (from.get() < 0 || ::fstat(from.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return;
    }
    const text::UniqueFd to = openTarget(target, status);
    if (to.get() >= 0) {
        copyContent(from.get(), to.get(), status.st_size);
    }
}

}  // namespace

void PageCopies::add(std::string_view local) {
    // Two spellings of one page ("a\\b.htm", "a/b.htm") copy it twice, alike.
    if (!m_added.emplace(local).second) {
        return;
    }
    try {
        m_toCopy.push_back({std::string(local), text::resolveStoredName({}, local)});
    } catch (const text::UnsafeNameError&) {
        // A name that reaches outside its folder is left out.
    }
}

std::vector<text::FileError> PageCopies::copyAdded() {
    std::vector<text::FileError> refusals;
    for (const ToCopy& page : m_toCopy) {
        const std::filesystem::path source = m_sourceFolder.folder() / page.relative;
        if (auto refusal = m_sourceFolder.refusalOf(source)) {
            refusals.push_back(std::move(*refusal));
        } else if (!m_receiver) {
            copyPage(source, m_htmlFolder / page.relative);
        } else if (copyPageThroughMemory(source, m_htmlFolder / page.relative, m_pageBytes)) {
            m_receiver(page.local, m_pageBytes);
        }
    }
    m_toCopy.clear();
    return refusals;
}

}  // namespace corvinel::translator
