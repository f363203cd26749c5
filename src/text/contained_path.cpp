/*
 * Resolves paths the way the system opens them and checks that the result stays inside a given
 * folder. followLinks makes a path absolute, follows its links and resolves missing parts by hand.
 * ContainingFolder resolves its own folder once. Its resolve first tries a walk that succeeds only
 * when no link appears below the folder; otherwise it follows every link and compares the result
 * with the resolved folder part by part.
 */
#include "text/contained_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace corvinel::text {

namespace fs = std::filesystem;

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

struct FreeMemory {
    void operator()(char* memory) const noexcept { std::free(memory); }
};

fs::path readLink(const fs::path& link, const fs::path& named) {
    std::error_code error;
    fs::path target = fs::read_symlink(link, error);
    if (error) {
        throw FileError(named, systemReason(error.value()));
    }
    return target;
}

bool isLink(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// realpath does it in one call when everything exists; a missing part is
// resolved by hand, following a link that points nowhere to where it points.
fs::path follow(const fs::path& absolute, const fs::path& named, int links) {
    // realpath allocates its result with malloc, so the unique_ptr releases it with free.
    const std::unique_ptr<char, FreeMemory> real(::realpath(absolute.c_str(), nullptr));
    if (real) {
        return fs::path(real.get());
    }
    const int reason = errno;
    // Only a missing part is resolved by hand. Any other failure, including ELOOP from realpath,
    // is reported at once.
    if (reason != ENOENT && reason != ENOTDIR) {
        throw FileError(named, systemReason(reason));
    }
    // links counts only the links followed by hand; stepping up to a parent does not add one.
    if (links > kMostLinks) {
        throw FileError(named, systemReason(ELOOP));
    }
    if (isLink(absolute)) {
        const fs::path target = readLink(absolute, named);
        // A relative link target is taken from the link's own folder, not from the current one.
        return follow(target.is_absolute() ? target : absolute.parent_path() / target, named,
                      links + 1);
    }
    const fs::path parent = absolute.parent_path();
    if (parent == absolute) {
        return absolute;
    }
    // Example: for "/p/missing/x" with only "/p" existing, this gives realpath("/p") joined with
    // "missing" and then "x".
    return (follow(parent, named, links) / absolute.filename()).lexically_normal();
}

bool isInside(const fs::path& folder, const fs::path& path) {
    // Whole parts are compared, so "/a/bc" is not inside "/a/b", and the folder counts as inside
    // itself.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
           folder.end();
}

fs::path withoutTrailingSeparator(fs::path folder) {
    // "/a/b/" becomes "/a/b", so the folder's last part is not an empty name that no path below it
    // would match. A root such as "/" is kept.
    return !folder.has_filename() && folder.has_relative_path() ? folder.parent_path() : folder;
}

std::string reasonOutside(const fs::path& resolved, const fs::path& folder) {
    return "リンク先「" + resolved.string() + "」がフォルダ「" + folder.string() +
           "」の外にあるので使えません";
}

}  // namespace

OutsideFolderError::OutsideFolderError(fs::path file, const fs::path& resolved,
                                       const fs::path& folder)
    : FileError(std::move(file), reasonOutside(resolved, folder)) {}

fs::path followLinks(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) {
        throw FileError(path, systemReason(error.value()));
    }
    return follow(withoutTrailingSeparator(std::move(absolute)), path, 0);
}

// m_folder is declared before m_resolved, so it is already set when m_resolved is built from it.
ContainingFolder::ContainingFolder(fs::path folder)
    : m_folder(withoutTrailingSeparator(std::move(folder))),
      m_resolved(followLinks(m_folder.empty() ? fs::path(".") : m_folder)) {}

fs::path ContainingFolder::resolve(const fs::path& path) const {
    if (auto inside = resolvedWithoutLinks(path)) {
        return std::move(*inside);
    }
    fs::path resolved = followLinks(path);
    // The resolved path is compared with the resolved folder, so a folder reached through a link
    // still contains its own files.
    if (!isInside(m_resolved, resolved)) {
        throw OutsideFolderError(path, resolved, m_folder);
    }
    return resolved;
}

// A path named below the folder with no link among the parts below it lies
// inside: one lstat per part instead of a walk from the root, for the
// thousands of topic files a load reads.
std::optional<fs::path> ContainingFolder::resolvedWithoutLinks(const fs::path& path) const {
    auto [folderPart, part] =
        std::mismatch(m_folder.begin(), m_folder.end(), path.begin(), path.end());
    // Only a path spelled as the folder followed by more parts takes this way. For example, an
    // absolute path against a relative folder falls through.
    if (folderPart != m_folder.end()) {
        return std::nullopt;
    }
    fs::path named = m_folder;
    fs::path resolved = m_resolved;
    for (; part != path.end(); ++part) {
        // Empty, "." and ".." parts could step out of the folder, so they are left to the full
        // resolution.
        if (part->empty() || *part == "." || *part == "..") {
            return std::nullopt;
        }
        named /= *part;
        // lstat fails for a part that does not exist yet, so missing parts are joined as named.
        if (isLink(named)) {
            return std::nullopt;
        }
        resolved /= *part;
    }
    return resolved;
}

std::optional<FileError> ContainingFolder::refusalOf(const fs::path& path) const {
    try {
        static_cast<void>(resolve(path));
    } catch (const FileError& refusal) {
        // The error is copied into the optional as a FileError, carrying its file, reason and
        // message.
        return refusal;
    }
    return std::nullopt;
}

}  // namespace corvinel::text
