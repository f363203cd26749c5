/*
 * Writes a page to a temporary .htm file for viewing, with a <base> tag so its relative links
 * resolve in a chosen folder. ScratchPage keeps only its latest file: each write replaces the
 * previous one, and the destructor removes the last.
 */
#include "pages/scratch_page.h"

#include <array>
#include <optional>

#include "markup/tags.h"
#include "text/files.h"
#include "text/temp_files.h"

namespace corvinel::pages {

namespace fs = std::filesystem;

namespace {

bool isUnreserved(unsigned char c) {
    // '/' stays literal so path separators survive in the URL.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

// Where the head's content starts: after the first "<head>" tag, else after
// "<html>", else the page's start.
std::size_t headStart(std::string_view page) {
    std::optional<std::size_t> afterHtml;
    markup::TagScanner tags(page);
    while (const auto tag = tags.next()) {
        if (tag->closing) {
            continue;
        }
        if (tag->is("head")) {
            return tag->end;
        }
        if (!afterHtml && tag->is("html")) {
            afterHtml = tag->end;
        }
    }
    return afterHtml.value_or(0);
}

}  // namespace

std::string folderUrl(const fs::path& folder) {
    // 17 chars: the 16 digits plus the literal's terminating NUL.
    constexpr std::array<char, 17> kHex = {"0123456789ABCDEF"};
    std::string url = "file://";
    for (const char byte : (folder / "").string()) {
        const auto c = static_cast<unsigned char>(byte);
        if (isUnreserved(c)) {
            url += byte;
        } else {
            url += '%';
            // High nibble then low, uppercase: a space (0x20) becomes "%20".
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url;
}

std::string withBaseFolder(std::string_view page, const fs::path& folder) {
    const std::size_t at = headStart(page);
    std::string out;
    out.reserve(page.size() + 64);
    out.append(page.substr(0, at));
    // Placed right after the head or html start tag, or at the page's start, so it comes before
    // the links it governs.
    out += "<base href=\"" + folderUrl(folder) + "\">";
    out.append(page.substr(at));
    return out;
}

ScratchPage::ScratchPage(fs::path folder) : m_folder(std::move(folder)) {}

ScratchPage::~ScratchPage() {
    removeFile();
}

fs::path ScratchPage::write(std::string_view page, const fs::path& baseFolder) {
    // A folder that is already there is expected; the cache may have been cleared since the last
    // write.
    text::createFolders(m_folder);
    fs::path file = text::createTempFile(m_folder, ".htm", withBaseFolder(page, baseFolder));
    // The old file is removed only after the new one exists; if createTempFile throws, m_file
    // still names the old one.
    removeFile();
    m_file = std::move(file);
    return m_file;
}

void ScratchPage::removeFile() noexcept {
    if (!m_file.empty()) {
        // A failed removal is not reported.
        std::error_code ignored;  // the cache is the system's to clean otherwise
        fs::remove(m_file, ignored);
    }
}

}  // namespace corvinel::pages
