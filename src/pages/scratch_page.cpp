#include "pages/scratch_page.h"

#include <array>

#include "text/temp_files.h"

namespace corvinel::pages {

namespace fs = std::filesystem;

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

// Where the head's content starts: after "<head ...>", else after "<html ...>",
// else the page's start. '<' is never the second byte of a Shift_JIS
// character, so a tag found here is a real one.
std::size_t headStart(std::string_view page) {
    const auto afterTag = [page](std::string_view name) -> std::size_t {
        for (std::size_t at = page.find('<'); at != std::string_view::npos;
             at = page.find('<', at + 1)) {
            const std::string_view rest = page.substr(at + 1);
            if (rest.size() <= name.size()) {
                return std::string_view::npos;
            }
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i) {
                same = (rest[i] | 0x20) == name[i];
            }
            const char next = rest[name.size()];
            if (same && (next == '>' || next == ' ' || next == '\t' || next == '\r' ||
                         next == '\n')) {
                const std::size_t close = page.find('>', at);
                return close == std::string_view::npos ? std::string_view::npos : close + 1;
            }
        }
        return std::string_view::npos;
    };
    if (const std::size_t head = afterTag("head"); head != std::string_view::npos) {
        return head;
    }
    if (const std::size_t html = afterTag("html"); html != std::string_view::npos) {
        return html;
    }
    return 0;
}

}  // namespace

std::string folderUrl(const fs::path& folder) {
    constexpr std::array<char, 17> kHex = {"0123456789ABCDEF"};
    std::string url = "file://";
    for (const char byte : (folder / "").string()) {
        const auto c = static_cast<unsigned char>(byte);
        if (isUnreserved(c)) {
            url += byte;
        } else {
            url += '%';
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
    out += "<base href=\"" + folderUrl(folder) + "\">";
    out.append(page.substr(at));
    return out;
}

ScratchPage::ScratchPage(fs::path folder) : m_folder(std::move(folder)) {}

ScratchPage::~ScratchPage() {
    removeFile();
}

fs::path ScratchPage::write(std::string_view page, const fs::path& baseFolder) {
    text::makeFolder(m_folder);
    fs::path file = text::createTempFile(m_folder, ".htm", withBaseFolder(page, baseFolder));
    removeFile();
    m_file = std::move(file);
    return m_file;
}

void ScratchPage::removeFile() noexcept {
    if (!m_file.empty()) {
        std::error_code ignored;  // the cache is the system's to clean otherwise
        fs::remove(m_file, ignored);
    }
}

}  // namespace corvinel::pages
