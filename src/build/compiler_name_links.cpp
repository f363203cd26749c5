/*
 * Lets a compiler that opens its inputs by raw Shift_JIS bytes reach pages stored under UTF-8
 * names. compilerInputNames reads the names a .hhp hands the compiler, and hasBackslashTrailByte
 * finds those that no link can help. CompilerNameLinks makes a symlink for each name part whose
 * bytes differ from its UTF-8 form. Each link is recorded in m_links before it is created, and all
 * recorded links are removed in reverse order by the destructor or when construction fails.
 */
#include "build/compiler_name_links.h"

#include <system_error>

#include "text/file_error.h"
#include "text/lines.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::build {

namespace fs = std::filesystem;

namespace {

bool isLeadByteAt(std::string_view text, std::size_t at) {
    // The cast lets bytes above 0x7F be tested as 0x80–0xFF rather than as negative chars.
    return text::isLeadByte(static_cast<unsigned char>(text[at]));
}

// The parts of a stored name between "\" or "/", never cut inside a
// double-byte character.
std::vector<std::string_view> segmentsOf(std::string_view name) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Skipping the trail byte keeps a trailing "\" (as in ソ) from splitting the name.
        if (isLeadByteAt(name, i)) {
            ++i;
        } else if (name[i] == '\\' || name[i] == '/') {
            segments.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last part is always pushed, so "a\b" gives "a" and "b", and a name ending in "/" gives
    // an empty last part.
    segments.push_back(name.substr(start));
    return segments;
}

enum class HhpSection { Other, Options, Files };

HhpSection sectionNamed(std::string_view header) {
    // Headers are compared whole and ignoring case: "[files]" is Files, while "[FILES] x" falls
    // under Other.
    if (text::equalsIgnoreCase(header, "[OPTIONS]")) {
        return HhpSection::Options;
    }
    return text::equalsIgnoreCase(header, "[FILES]") ? HhpSection::Files : HhpSection::Other;
}

// The value of a "Default topic=" line, empty for any other line.
std::string_view defaultTopicOf(std::string_view line) {
    // For example, "Default Topic = html\top.htm " gives "html\top.htm", both key and value
    // trimmed.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos ||
        !text::equalsIgnoreCase(text::trim(line.substr(0, equals)), "Default topic")) {
        return {};
    }
    return text::trim(line.substr(equals + 1));
}

}  // namespace

std::vector<std::string> compilerInputNames(std::string_view hhp) {
    std::vector<std::string> names;
    HhpSection section = HhpSection::Other;
    for (const std::string& rawLine : text::splitLines(hhp)) {
        const std::string_view line = text::trim(rawLine);
        if (line.empty()) {
            continue;
        }
        // Any line starting with "[" switches the section, so entries under an unknown header are
        // skipped. Names come out in file order.
        if (line.front() == '[') {
            section = sectionNamed(line);
        } else if (section == HhpSection::Files) {
            names.emplace_back(line);
        } else if (section == HhpSection::Options) {
            if (const std::string_view topic = defaultTopicOf(line); !topic.empty()) {
                names.emplace_back(topic);
            }
        }
    }
    return names;
}

bool hasBackslashTrailByte(std::string_view sjisName) {
    // A lead byte in the last place has no trail byte to test.
    for (std::size_t i = 0; i + 1 < sjisName.size(); ++i) {
        if (isLeadByteAt(sjisName, i)) {
            if (sjisName[i + 1] == '\\') {
                return true;
            }
            // The trail byte is skipped so that it is never taken for a lead byte.
            ++i;
        }
    }
    return false;
}

CompilerNameLinks::CompilerNameLinks(const fs::path& folder,
                                     const std::vector<std::string>& names) {
    // A half-built object gets no destructor call, so any failure removes the links made so far
    // before rethrowing.
    try {
        for (const std::string& name : names) {
            linkName(folder, name);
        }
    } catch (...) {
        removeLinks();
        throw;
    }
}

CompilerNameLinks::~CompilerNameLinks() {
    removeLinks();
}

// Each part of the name whose bytes differ from its UTF-8 form gets its link;
// the next part is then looked for in the real (UTF-8) folder, which the
// link leads to as well.
void CompilerNameLinks::linkName(const fs::path& folder, std::string_view sjisName) {
    if (!text::isSafeStoredName(sjisName)) {
        return;  // never reach outside the project; the compiler reports the file
    }
    // onDisk follows the UTF-8 path, so a deeper part is linked inside the real folder: for
    // "資料\図.htm", the link for 図.htm is made under the UTF-8 folder 資料.
    fs::path onDisk = folder;
    for (const std::string_view segment : segmentsOf(sjisName)) {
        const std::string utf8 = text::sjisToUtf8(segment);
        if (utf8 != segment) {
            linkOnce(onDisk / std::string(segment), utf8);
        }
        onDisk /= utf8;
    }
}

void CompilerNameLinks::linkOnce(const fs::path& link, const std::string& target) {
    std::error_code error;
    // Nothing is made when something already sits at the raw name (a dangling link included), when
    // the UTF-8 entry is missing, or when the status cannot be read.
    if (fs::symlink_status(link, error).type() != fs::file_type::not_found ||
        !fs::exists(link.parent_path() / target, error)) {
        return;
    }
    // Recording before creating means a failed push_back can never leave an untracked link behind.
    m_links.push_back(link);
    fs::create_symlink(target, link, error);
    if (error) {
        m_links.pop_back();
        throw text::FileError(link, text::systemReason(error.value()));
    }
}

void CompilerNameLinks::removeLinks() noexcept {
    // Links are removed newest first, and each only while it is still a symlink, so a real file
    // put there later stays.
    for (auto link = m_links.rbegin(); link != m_links.rend(); ++link) {
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(*link, error))) {
            fs::remove(*link, error);
        }
    }
    m_links.clear();
}

}  // namespace corvinel::build
