#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/file_error.h"

namespace corvinel::text {

// A stored name that would reach outside its folder: file() is the name;
// where it was read from a file, that file and line instead.
class UnsafeNameError : public FileError {
  public:
    UnsafeNameError(std::filesystem::path name, std::string reason)
        : FileError(RefusedName{}, std::move(name), std::move(reason)) {}
    UnsafeNameError(std::filesystem::path file, std::string reason, std::size_t line)
        : FileError(std::move(file), std::move(reason), line) {}
};

// A file's name as a project, a help or a link stores it: Shift_JIS bytes,
// "\" or "/" between folders. The trail byte of a double-byte character may
// be "\" ("ソ" is 0x83 0x5C) and then separates nothing; a byte below 0x40
// is never a trail byte, so a ".", "/" or ":" always stands for itself.
class StoredName {
  public:
    StoredName() = default;
    explicit StoredName(std::string_view sjis) : m_bytes(sjis) {}

    const std::string& bytes() const& noexcept { return m_bytes; }
    std::string bytes() && noexcept { return std::move(m_bytes); }

    // The parts between separators as written, empty and "." parts
    // included; they point into this name.
    std::vector<std::string_view> segments() const&;
    void segments() && = delete;

    // Starts with a separator or a drive ("C:").
    bool isAbsolute() const noexcept;

    // Up to and with the last separator; empty when there is none.
    std::string folder() const;
    // After the last separator.
    std::string fileName() const;

    // From the last "." of the file name on (a drive's ":" ends a name as a
    // separator does); ".htm" is the whole name's extension. Empty without one.
    std::string extension() const;
    std::string lowerExtension() const;
    // ".htm" or ".html" without regard to case.
    bool isPage() const;
    // The last extension replaced by extension, or extension appended.
    StoredName withExtension(std::string_view extension) const;

    // Whether a double-byte character has "\" as its trail byte: a tool
    // that splits at every "\" byte cannot open such a name.
    bool hasBackslashTrailByte() const noexcept;

    // For finding a name without regard to case, as Windows does: "/"
    // between folders, no empty or "." parts, ASCII letters lower-cased.
    std::string key() const;

    // The file on disk under folder: decoded to UTF-8, "\" and "/" both
    // separate, "." parts dropped. An empty, absolute or drive-letter name,
    // a ".." part or a control character throws UnsafeNameError.
    std::filesystem::path under(const std::filesystem::path& folder) const;
    // Whether under() accepts the name.
    bool isSafe() const;
    // Whether it is one file name in the folder itself: safe, no
    // separators, no "." parts.
    bool isPlain() const;

    friend bool operator==(const StoredName&, const StoredName&) = default;

  private:
    std::size_t fileNameStart() const noexcept;
    std::size_t extensionStart() const noexcept;

    std::string m_bytes;
};

}  // namespace corvinel::text
