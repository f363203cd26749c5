/*
 * Checks a stored Shift_JIS relative name and turns it into a path under a folder. Each entry
 * point converts the bytes to UTF-8 and hands them to segmentsOf. That function either splits the
 * name into segments or fills the reason string and returns none. resolveStoredName throws
 * UnsafeNameError with that reason, while isPlainStoredName and isSafeStoredName only test the
 * result.
 */
#include "text/stored_path.h"

#include <optional>
#include <vector>

#include "text/sjis.h"

namespace corvinel::text {

namespace {

bool isSeparator(char c) noexcept {
    return c == '/' || c == '\\';
}

// The name's segments, or none with the reason it is refused.
std::optional<std::vector<std::string>> segmentsOf(std::string_view utf8Name, std::string* reason) {
    if (utf8Name.empty()) {
        *reason = "ファイル名が空です";
        return std::nullopt;
    }
    for (const char c : utf8Name) {
        // A NUL would cut the path short when it reaches the system.
        if (static_cast<unsigned char>(c) < 0x20) {
            *reason = "制御文字を含む名前は使えません";
            return std::nullopt;
        }
    }
    // A colon as the second byte counts as a drive letter whatever the first byte is, so "a:b" is
    // refused as absolute.
    const bool driveLetter = utf8Name.size() >= 2 && utf8Name[1] == ':';
    if (isSeparator(utf8Name.front()) || driveLetter) {
        *reason = "絶対パスは使えません";
        return std::nullopt;
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The loop runs one past the end so that the last segment is cut like the others;
    // "sub\\.\\x.htm" gives "sub" and "x.htm", with the empty and "." segments dropped.
    for (std::size_t i = 0; i <= utf8Name.size(); ++i) {
        if (i < utf8Name.size() && !isSeparator(utf8Name[i])) {
            continue;
        }
        const std::string_view segment = utf8Name.substr(start, i - start);
        start = i + 1;
        // ".." is refused wherever it stands, even in "a/../b", rather than being resolved against
        // the segments before it.
        if (segment == "..") {
            *reason = "フォルダの外を指す名前は使えません";
            return std::nullopt;
        }
        if (!segment.empty() && segment != ".") {
            segments.emplace_back(segment);
        }
    }
    // A name made only of "." segments and separators after its first byte, such as "./", leaves
    // no segment.
    if (segments.empty()) {
        *reason = "ファイル名がありません";
        return std::nullopt;
    }
    return segments;
}

}  // namespace

std::filesystem::path resolveStoredName(const std::filesystem::path& folder,
                                        std::string_view sjisName) {
    const std::string utf8Name = sjisToUtf8(sjisName);
    std::string reason;
    const auto segments = segmentsOf(utf8Name, &reason);
    if (!segments) {
        throw UnsafeNameError(utf8Name, reason);
    }
    std::filesystem::path result = folder;
    for (const auto& segment : *segments) {
        result /= segment;
    }
    return result;
}

bool isPlainStoredName(std::string_view sjisName) {
    std::string reason;
    const auto segments = segmentsOf(sjisToUtf8(sjisName), &reason);
    // Plain means a single segment equal to the whole converted name, so "x/" and "./x" are safe
    // but not plain.
    return segments && segments->size() == 1 && segments->front() == sjisToUtf8(sjisName);
}

bool isSafeStoredName(std::string_view sjisName) {
    std::string reason;
    return segmentsOf(sjisToUtf8(sjisName), &reason).has_value();
}

}  // namespace corvinel::text
