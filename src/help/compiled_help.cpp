/*
 * CompiledHelp opens a compiled help file and indexes its stored names, its contents and index
 * sitemaps, and its context numbers, so a page can be found by name, as the home page or by
 * context number. The constructor decodes the system data with the charset of the help's language
 * and keys every stored name by nameKey. It then reads both sitemaps and resolves each stored
 * context mapping to a file position. Lookups return positions in m_names, which readFile turns
 * back into the stored name to read. A context number missing from the file falls back to a
 * Workshop project of the same name beside it.
 */
#include "help/compiled_help.h"

#include <charconv>

#include "help/help_address.h"
#include "help/help_text.h"
#include "importer/workshop_project.h"
#include "markup/sitemap.h"
#include "text/file_error.h"
#include "text/sjis.h"

namespace corvinel::help {

namespace fs = std::filesystem;

namespace {

// Compilers store names either in the help's charset or as UTF-8; valid
// UTF-8 beyond ASCII is rarely anything else.
std::string storedNameText(std::string_view bytes, const std::string& charset) {
    // Bytes that are valid UTF-8 are kept as they are. Anything else is decoded with the help's
    // charset.
    return isUtf8(bytes) ? std::string(bytes) : decodeText(bytes, charset);
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    // The length check comes first, so the tail taken by substr always exists.
    return name.size() >= suffix.size() &&
           text::equalsIgnoreCase(name.substr(name.size() - suffix.size()), suffix);
}

bool isPageName(std::string_view name) {
    return endsWithIgnoringCase(name, ".htm") || endsWithIgnoringCase(name, ".html");
}

// "10001" or "0x2711", as a header file may write a number.
std::optional<std::uint32_t> contextNumber(std::string_view written) {
    // "0x2711" drops its prefix and parses "2711" in base 16 to 10001. A lone "0x", trailing
    // characters such as "12a", a minus sign or a value above 32 bits all give nullopt.
    int base = 10;
    if (written.starts_with("0x") || written.starts_with("0X")) {
        written.remove_prefix(2);
        base = 16;
    }
    std::uint32_t number = 0;
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), number, base);
    if (written.empty() || error != std::errc() || end != written.data() + written.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

CompiledHelp::CompiledHelp(const fs::path& file) : m_file(file) {
    const importer::CompiledHelpSystem system = m_file.system();
    m_charset = charsetOfLanguage(system.languageId);
    // A help without a title is named after its file's stem.
    m_title = system.title.empty() ? file.stem().string() : decodeText(system.title, m_charset);
    m_defaultTopic = decodeText(system.defaultTopic, m_charset);

    const std::vector<std::string>& stored = m_file.contentNames();
    m_names.reserve(stored.size());
    m_byKey.reserve(stored.size());
    for (const std::string& name : stored) {
        // The first byte of each stored name is dropped before decoding. m_names keeps the same
        // order as contentNames, so a position means the same file in both.
        m_names.push_back(storedNameText(std::string_view(name).substr(1), m_charset));
        // When two names share a key, emplace keeps the earlier position.
        m_byKey.emplace(nameKey(m_names.back()), m_names.size() - 1);
    }

    m_contents = HelpContents(markup::readSitemap(
        sitemapText(system.contentsFile.empty() ? std::string(".hhc") : system.contentsFile)));
    m_index = HelpIndex(markup::readSitemap(
        sitemapText(system.indexFile.empty() ? std::string(".hhk") : system.indexFile)));

    // Some compilers store a mapped page with the build machine's folder in
    // front: the longest tail that names a file counts.
    for (const importer::CompiledContextNumber& mapped : m_file.contextNumbers()) {
        const std::string page = storedNameText(mapped.page, m_charset);
        std::string_view tail = page;
        // For "C:\build\html\page.htm", the loop tries the whole text, then "build\html\page.htm",
        // "html\page.htm" and "page.htm"; the first match is the longest. A page that never
        // matches adds nothing.
        while (!tail.empty()) {
            if (const auto found = findFile(tail)) {
                // For a number mapped twice, emplace keeps the first page found.
                m_contextPages.emplace(mapped.number, *found);
                break;
            }
            const std::size_t separator = tail.find_first_of("/\\");
            tail = separator == std::string_view::npos ? std::string_view()
                                                       : tail.substr(separator + 1);
        }
    }
}

// The sitemap #SYSTEM names, else (given only an extension) the first file
// with that extension; a help without one has an empty sitemap.
std::string CompiledHelp::sitemapText(const std::string& name) const {
    std::optional<std::size_t> found;
    if (name.starts_with('.')) {
        // The first stored name in file order that ends with the extension wins, ignoring case.
        for (std::size_t i = 0; i < m_names.size() && !found; ++i) {
            if (endsWithIgnoringCase(m_names[i], name)) {
                found = i;
            }
        }
    } else {
        // A name given by the system data is decoded before it is looked up.
        found = findFile(storedNameText(name, m_charset));
    }
    // When no file is found, the empty text goes to readSitemap, giving an empty sitemap.
    return found ? decodePage(readFile(*found), m_charset) : std::string();
}

std::optional<std::size_t> CompiledHelp::findFile(std::string_view path) const {
    const auto found = m_byKey.find(nameKey(path));
    if (found == m_byKey.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string CompiledHelp::readFile(std::size_t file) const {
    // Positions come from findFile or from m_names, which matches contentNames in size and order.
    return m_file.read(m_file.contentNames().at(file));
}

std::optional<std::size_t> CompiledHelp::homePage() const {
    // The default topic is tried first, then the first page of the contents, then the first stored
    // name ending in .htm or .html. Only the page part of each reference is looked up.
    if (!m_defaultTopic.empty()) {
        if (const auto page = findFile(splitPageReference(m_defaultTopic).page)) {
            return page;
        }
    }
    if (const auto item = m_contents.firstPage()) {
        if (const auto page = findFile(splitPageReference(m_contents.items()[*item].local).page)) {
            return page;
        }
    }
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (isPageName(m_names[i])) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> CompiledHelp::contextPage(std::uint32_t number) const {
    // The help's own mapping wins. The project is read again on every miss.
    if (const auto found = m_contextPages.find(number); found != m_contextPages.end()) {
        return found->second;
    }
    return projectContextPage(number);
}

// The Workshop project's [MAP] gives the number's ID, its [ALIAS] the page.
std::optional<std::size_t> CompiledHelp::projectContextPage(std::uint32_t number) const {
    fs::path project = file();
    // The project is looked for as a .hhp file with the help's own name, beside it.
    project.replace_extension(".hhp");
    std::error_code error;
    // The error_code overload reports a missing or inaccessible project as false instead of
    // throwing.
    if (!fs::is_regular_file(project, error)) {
        return std::nullopt;
    }
    try {
        const importer::ContextIds ids = importer::readContextIds(project);
        for (const importer::ContextNumber& mapped : ids.numbers) {
            // A number that cannot be parsed gives nullopt, which never equals the requested
            // number.
            if (contextNumber(mapped.number) != number) {
                continue;
            }
            for (const importer::ContextAlias& alias : ids.aliases) {
                // The first alias whose ID matches, ignoring case, decides the result, even when
                // its page is not found.
                if (text::equalsIgnoreCase(alias.id, mapped.id)) {
                    return findFile(splitPageReference(decodeText(alias.page, m_charset)).page);
                }
            }
        }
    } catch (const text::FileError&) {
        // An unreadable project beside the help maps nothing.
    }
    return std::nullopt;
}

}  // namespace corvinel::help
