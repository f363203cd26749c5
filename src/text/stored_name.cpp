/*
 * Reads stored Shift_JIS file names in two ways. The byte-level queries (segments, folder, file
 * name, extension, key) split only at separators that are whole single-byte characters. under(),
 * isSafe() and isPlain() instead decode to UTF-8 through diskNameOf and check the result, which
 * splits and refuses by its own rules.
 */
#include "text/stored_name.h"

#include "text/sjis.h"

namespace corvinel::text {

namespace {

bool isSeparator(char c) noexcept {
    return c == '/' || c == '\\';
}

bool isTrailByte(unsigned char byte) noexcept {
    // Trail bytes span 0x40 to 0x7E and 0x80 to 0xFC; a byte below 0x40, such as '/', '.' or ':',
    // never pairs with a lead.
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::size_t characterWidth(std::string_view bytes, std::size_t offset) noexcept {
    // Unlike SjisCharacters, a lead byte forms a pair only before a valid trail: 0x83 followed by
    // '/' is two characters, and the '/' separates.
    const bool pair = offset + 1 < bytes.size() &&
                      isLeadByte(static_cast<unsigned char>(bytes[offset])) &&
                      isTrailByte(static_cast<unsigned char>(bytes[offset + 1]));
    return pair ? 2 : 1;
}

// A lead byte is never a separator, so only single-byte characters match.
template <typename Visit>
void forEachSeparator(std::string_view bytes, Visit visit) {
    for (std::size_t i = 0; i < bytes.size(); i += characterWidth(bytes, i)) {
        if (isSeparator(bytes[i])) {
            visit(i);
        }
    }
}

// One rule for the stored bytes and for their decoded form.
bool startsAbsolute(std::string_view bytes) noexcept {
    return (!bytes.empty() && isSeparator(bytes.front())) || (bytes.size() >= 2 && bytes[1] == ':');
}

// The name as it reaches the system: decoded first, so a byte that is no
// Shift_JIS stays itself and a "\" after it separates on disk too.
struct DiskName {
    std::string utf8;
    std::vector<std::string> segments;  // no "." or empty ones
    const char* refusal = nullptr;      // why the name is refused; none when it is not
};

const char* refusalOf(std::string_view utf8Name) {
    if (utf8Name.empty()) {
        return "ファイル名が空です";
    }
    for (const char c : utf8Name) {
        // A NUL would cut the path short when it reaches the system.
        if (static_cast<unsigned char>(c) < 0x20) {
            return "制御文字を含む名前は使えません";
        }
    }
    if (startsAbsolute(utf8Name)) {
        return "絶対パスは使えません";
    }
    return nullptr;
}

DiskName diskNameOf(std::string_view sjisName) {
    // Decoding first matters. In UTF-8 every byte below 0x80 is a character of its own, so the
    // split below can take every '/' or '\' byte, while a Shift_JIS trail byte 0x5C has already
    // become part of its character's UTF-8.
    DiskName name{sjisToUtf8(sjisName), {}, nullptr};
    const std::string_view utf8Name = name.utf8;
    name.refusal = refusalOf(utf8Name);
    if (name.refusal != nullptr) {
        return name;
    }
    std::size_t start = 0;
    // i reaches size so the last segment is closed. "a\.\b" yields "a" and "b"; "..\a" is refused;
    // "./" leaves no segments and is refused below.
    for (std::size_t i = 0; i <= utf8Name.size(); ++i) {
        if (i < utf8Name.size() && !isSeparator(utf8Name[i])) {
            continue;
        }
        const std::string_view segment = utf8Name.substr(start, i - start);
        start = i + 1;
        if (segment == "..") {
            name.refusal = "フォルダの外を指す名前は使えません";
            return name;
        }
        if (!segment.empty() && segment != ".") {
            name.segments.emplace_back(segment);
        }
    }
    if (name.segments.empty()) {
        name.refusal = "ファイル名がありません";
    }
    return name;
}

}  // namespace

std::vector<std::string_view> StoredName::segments() const& {
    const std::string_view bytes = m_bytes;
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    // Empty parts stay: "\a\" gives "", "a" and "", the last one pushed after the walk.
    forEachSeparator(bytes, [&](std::size_t separator) {
        segments.push_back(bytes.substr(start, separator - start));
        start = separator + 1;
    });
    segments.push_back(bytes.substr(start));
    return segments;
}

bool StoredName::isAbsolute() const noexcept {
    return startsAbsolute(m_bytes);
}

std::size_t StoredName::fileNameStart() const noexcept {
    std::size_t start = 0;
    // The last separator wins; with none, start stays 0 and the whole name is the file name.
    forEachSeparator(m_bytes, [&start](std::size_t separator) { start = separator + 1; });
    return start;
}

std::string StoredName::folder() const {
    return m_bytes.substr(0, fileNameStart());
}

std::string StoredName::fileName() const {
    return m_bytes.substr(fileNameStart());
}

std::size_t StoredName::extensionStart() const noexcept {
    std::size_t nameStart = fileNameStart();
    // A ':' after the last separator ends the name as a separator does: in "C:x.htm" the name
    // starts at offset 2.
    if (const std::size_t drive = m_bytes.rfind(':');
        drive != std::string::npos && drive >= nameStart) {
        nameStart = drive + 1;
    }
    // rfind on bytes is enough because '.' is never a trail byte. A dot before nameStart, as in
    // "a.d\page", gives the end of the bytes, so there is no extension.
    const std::size_t dot = m_bytes.rfind('.');
    return dot != std::string::npos && dot >= nameStart ? dot : m_bytes.size();
}

std::string StoredName::extension() const {
    return m_bytes.substr(extensionStart());
}

std::string StoredName::lowerExtension() const {
    return toLowerAscii(extension());
}

bool StoredName::isPage() const {
    const std::string extension = lowerExtension();
    return extension == ".htm" || extension == ".html";
}

StoredName StoredName::withExtension(std::string_view extension) const {
    StoredName result(std::string_view(m_bytes).substr(0, extensionStart()));
    result.m_bytes.append(extension);
    return result;
}

bool StoredName::hasBackslashTrailByte() const noexcept {
    for (std::size_t i = 0; i < m_bytes.size(); i += characterWidth(m_bytes, i)) {
        // characterWidth returned 2 only after checking that i + 1 exists, so this read stays in
        // bounds.
        if (characterWidth(m_bytes, i) == 2 && m_bytes[i + 1] == '\\') {
            return true;
        }
    }
    return false;
}

std::string StoredName::key() const {
    std::string key;
    key.reserve(m_bytes.size());
    // "Dir\.\Page.HTM" becomes "dir/page.htm"; toLowerAscii leaves double-byte characters
    // unchanged.
    for (const std::string_view segment : segments()) {
        if (segment.empty() || segment == ".") {
            continue;
        }
        if (!key.empty()) {
            key += '/';
        }
        key += segment;
    }
    return toLowerAscii(key);
}

std::filesystem::path StoredName::under(const std::filesystem::path& folder) const {
    const DiskName disk = diskNameOf(m_bytes);
    if (disk.refusal != nullptr) {
        // The error names the decoded UTF-8 form and carries the refusal message.
        throw UnsafeNameError(disk.utf8, disk.refusal);
    }
    std::filesystem::path result = folder;
    for (const std::string& segment : disk.segments) {
        result /= segment;
    }
    return result;
}

bool StoredName::isSafe() const {
    return diskNameOf(m_bytes).refusal == nullptr;
}

bool StoredName::isPlain() const {
    const DiskName disk = diskNameOf(m_bytes);
    // A single segment equal to the whole decoded name rules out separators and "." parts: "./a"
    // has the one segment "a" and is not plain.
    return disk.refusal == nullptr && disk.segments.size() == 1 &&
           disk.segments.front() == disk.utf8;
}

}  // namespace corvinel::text
