#include "compile/compiler_name_links.h"

#include <system_error>

#include "compile/file_checks.h"
#include "text/file_error.h"
#include "text/lines.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::compile {

namespace fs = std::filesystem;

namespace {

bool isLeadByteAt(std::string_view text, std::size_t at) {
    return text::isLeadByte(static_cast<unsigned char>(text[at]));
}

// The parts of a stored name between "\" or "/", never cut inside a
// double-byte character.
std::vector<std::string_view> segmentsOf(std::string_view name) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (isLeadByteAt(name, i)) {
            ++i;
        } else if (name[i] == '\\' || name[i] == '/') {
            segments.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    segments.push_back(name.substr(start));
    return segments;
}

enum class HhpSection { Other, Options, Files };

HhpSection sectionNamed(std::string_view header) {
    if (text::equalsIgnoreCase(header, "[OPTIONS]")) {
        return HhpSection::Options;
    }
    return text::equalsIgnoreCase(header, "[FILES]") ? HhpSection::Files : HhpSection::Other;
}

// The options whose values name a file the compiler opens.
bool namesAnInput(std::string_view key) {
    for (const std::string_view input : {"Contents file", "Index file", "Default topic"}) {
        if (text::equalsIgnoreCase(key, input)) {
            return true;
        }
    }
    return false;
}

// Takes the file an [OPTIONS] line "key=value" names into names.
void addOption(CompilerNames& names, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view key = text::trim(line.substr(0, equals));
    const std::string_view value = text::trim(line.substr(equals + 1));
    if (value.empty()) {
        return;
    }
    if (namesAnInput(key)) {
        names.inputs.emplace_back(value);
    } else if (text::equalsIgnoreCase(key, "Compiled file")) {
        names.compiledFile = value;
    }
}

// The name with its extension replaced ("." is never a second byte).
std::string withExtension(std::string_view name, std::string_view extension) {
    return std::string(name.substr(0, name.rfind('.'))) + std::string(extension);
}

}  // namespace

CompilerNames compilerNames(std::string_view hhpName, std::string_view hhp) {
    CompilerNames names{{std::string(hhpName)}, {}};
    HhpSection section = HhpSection::Other;
    for (const std::string& rawLine : text::splitLines(hhp)) {
        const std::string_view line = text::trim(rawLine);
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            section = sectionNamed(line);
        } else if (section == HhpSection::Files) {
            names.inputs.emplace_back(line);
        } else if (section == HhpSection::Options) {
            addOption(names, line);
        }
    }
    if (names.compiledFile.empty()) {
        names.compiledFile = withExtension(hhpName, ".chm");
    }
    return names;
}

bool hasBackslashTrailByte(std::string_view sjisName) {
    for (std::size_t i = 0; i + 1 < sjisName.size(); ++i) {
        if (isLeadByteAt(sjisName, i)) {
            if (sjisName[i + 1] == '\\') {
                return true;
            }
            ++i;
        }
    }
    return false;
}

CompilerNameLinks::CompilerNameLinks(const fs::path& folder, const CompilerNames& names) {
    try {
        for (const std::string& name : names.inputs) {
            linkName(folder, name);
        }
        prepareCompiledFile(folder, names.compiledFile);
    } catch (...) {
        removeLinks();
        throw;
    }
}

CompilerNameLinks::~CompilerNameLinks() {
    removeLinks();
}

// Each part whose bytes differ from its UTF-8 form gets its link; the next
// part is then looked for in the real (UTF-8) folder, which the link leads to
// as well. Returns that real path.
fs::path CompilerNameLinks::linkPath(const fs::path& folder,
                                     const std::vector<std::string_view>& segments) {
    fs::path onDisk = folder;
    for (const std::string_view segment : segments) {
        const std::string utf8 = text::sjisToUtf8(segment);
        if (utf8 != segment) {
            linkOnce(onDisk / std::string(segment), utf8);
        }
        onDisk /= utf8;
    }
    return onDisk;
}

void CompilerNameLinks::linkName(const fs::path& folder, std::string_view sjisName) {
    if (text::isSafeStoredName(sjisName)) {  // never reach outside; the compiler reports the file
        linkPath(folder, segmentsOf(sjisName));
    }
}

void CompilerNameLinks::prepareCompiledFile(const fs::path& folder, std::string_view sjisName) {
    m_compiledFile = text::resolveStoredName(folder, sjisName);
    std::vector<std::string_view> segments = segmentsOf(sjisName);
    const std::string rawName(segments.back());
    segments.pop_back();
    const fs::path inFolder = linkPath(folder, segments);
    if (text::sjisToUtf8(rawName) == rawName) {
        return;
    }
    m_compiledUnderRawName = inFolder / rawName;
    removeLeftover(m_compiledUnderRawName);
}

void CompilerNameLinks::adoptCompiledFile() noexcept {
    std::error_code error;
    if (!m_compiledUnderRawName.empty() &&
        fs::is_regular_file(fs::symlink_status(m_compiledUnderRawName, error))) {
        fs::rename(m_compiledUnderRawName, m_compiledFile, error);
    }
}

void CompilerNameLinks::linkOnce(const fs::path& link, const std::string& target) {
    std::error_code error;
    if (fs::symlink_status(link, error).type() != fs::file_type::not_found ||
        !fs::exists(link.parent_path() / target, error)) {
        return;
    }
    m_links.push_back(link);
    fs::create_symlink(target, link, error);
    if (error) {
        m_links.pop_back();
        throw text::FileError(link, text::systemReason(error.value()));
    }
}

void CompilerNameLinks::removeLinks() noexcept {
    for (auto link = m_links.rbegin(); link != m_links.rend(); ++link) {
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(*link, error))) {
            fs::remove(*link, error);
        }
    }
    m_links.clear();
}

}  // namespace corvinel::compile
