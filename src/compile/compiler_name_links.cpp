/*
 * Lets the HTML Help compiler open Shift_JIS names when the files on disk carry their UTF-8 names.
 * Each path segment whose bytes change under conversion gets a symbolic link from its raw name to
 * its UTF-8 name. compilerNames gathers the names the compiler will ask for. The constructor links
 * each one and prepares the compiled file's place. After the compiler has run, adoptCompiledFile
 * moves a .chm written under its raw name to the UTF-8 path. The destructor removes every link it
 * made.
 */
#include "compile/compiler_name_links.h"

#include <system_error>

#include "compile/file_checks.h"
#include "text/file_error.h"
#include "text/sjis.h"
#include "text/stored_name.h"

namespace corvinel::compile {

namespace fs = std::filesystem;

CompilerNames compilerNames(const outputs::HtmlHelpNames& written) {
    // The order is project file, contents file and index file, then the default topic if any, then
    // the written files.
    CompilerNames names{{written.projectFile, written.contentsFile, written.indexFile},
                        written.compiledFile};
    if (written.defaultTopic) {
        names.inputs.push_back(*written.defaultTopic);
    }
    names.inputs.insert(names.inputs.end(), written.files.begin(), written.files.end());
    return names;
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
        // A plain ASCII segment such as "html" converts to itself and gets no link.
        if (utf8 != segment) {
            linkOnce(onDisk / std::string(segment), utf8);
        }
        onDisk /= utf8;
    }
    return onDisk;
}

void CompilerNameLinks::linkName(const fs::path& folder, std::string_view sjisName) {
    const text::StoredName name(sjisName);
    if (name.isSafe()) {  // never reach outside; the compiler reports the file
        linkPath(folder, name.segments());
    }
}

void CompilerNameLinks::prepareCompiledFile(const fs::path& folder, std::string_view sjisName) {
    const text::StoredName name(sjisName);
    m_compiledFile = name.under(folder);
    std::vector<std::string_view> segments = name.segments();
    const std::string rawName(segments.back());
    segments.pop_back();
    const fs::path inFolder = linkPath(folder, segments);
    // When the file's own name is unchanged by conversion, nothing is renamed afterwards and
    // m_compiledUnderRawName stays empty.
    if (text::sjisToUtf8(rawName) == rawName) {
        return;
    }
    m_compiledUnderRawName = inFolder / rawName;
    // Removing an earlier run's file here means adoptCompiledFile moves only what this run's
    // compiler wrote.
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
    // An existing entry of any kind is left alone and not recorded, so removeLinks never deletes
    // what it did not create. No link is made when the UTF-8 target does not exist either.
    if (fs::symlink_status(link, error).type() != fs::file_type::not_found ||
        !fs::exists(link.parent_path() / target, error)) {
        return;
    }
    // The link is recorded before it is created, so it is never on disk without being in m_links.
    // A failed creation takes the entry back out.
    m_links.push_back(link);
    fs::create_symlink(target, link, error);
    if (error) {
        m_links.pop_back();
        throw text::FileError(link, text::systemReason(error.value()));
    }
}

void CompilerNameLinks::removeLinks() noexcept {
    // Links are removed newest first, and only entries that are still symbolic links are removed.
    for (auto link = m_links.rbegin(); link != m_links.rend(); ++link) {
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(*link, error))) {
            fs::remove(*link, error);
        }
    }
    m_links.clear();
}

}  // namespace corvinel::compile
