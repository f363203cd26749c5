/*
 * Reads an HTML Help Workshop project file into a SourceHelp, then gathers the files the project
 * reaches. ProjectReader goes through the sections line by line. It fills the help's options,
 * aliases and numbers and the [FILES] list, and follows "#include" lines to a fixed depth.
 * FileWalk then starts from the [FILES] entries, the contents and index sitemaps with their Local
 * items, the aliased pages and the default topic. It resolves each name through FolderLookup,
 * follows the references of pages and style sheets breadth-first, and hands the files found,
 * sorted by name, to ReachedFiles.
 */
#include "importer/workshop_project.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "markup/links.h"
#include "markup/sitemap.h"
#include "text/contained_path.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/folder_listing.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/stored_name.h"
#include "text/stored_path.h"

namespace corvinel::importer {

namespace fs = std::filesystem;

namespace {

bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t';
}

// The words of a line split at blanks ("#define ID 10").
std::vector<std::string_view> words(std::string_view line) {
    // Runs of spaces and tabs separate words and no word is ever empty: "  #define   ID 10 " gives
    // "#define", "ID" and "10", and a line of blanks gives nothing.
    std::vector<std::string_view> found;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        if (i > start) {
            found.push_back(line.substr(start, i - start));
        }
    }
    return found;
}

// Callers test the key with startsWithIgnoringCase first, so the key never runs past the line.
std::string_view afterKey(std::string_view line, std::string_view key) {
    return text::trim(line.substr(key.size()));
}

bool startsWithIgnoringCase(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() &&
           text::equalsIgnoreCase(line.substr(0, prefix.size()), prefix);
}

// The extensions are listed lower-case with their dot, and each is compared exactly with what
// lowerExtension gives.
bool hasExtension(std::string_view name, std::initializer_list<std::string_view> extensions) {
    const std::string extension = text::StoredName(name).lowerExtension();
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// What the project file lists besides its options.
struct ProjectLists {
    std::vector<std::string> files;  // [FILES]
    bool isProject = false;          // it has an [OPTIONS] or [FILES] section
};

// Fills the caller's SourceHelp and ProjectLists, held by reference, so both must outlive the
// reader. Included files resolve against the project file's folder, whatever folder the including
// file stands in.
class ProjectReader {
  public:
    ProjectReader(const fs::path& projectFile, SourceHelp& help, ProjectLists& lists)
        : m_folder(projectFile.parent_path()),
          m_contained(m_folder),
          m_help(help),
          m_lists(lists) {}

    // Section names are lower-cased, so "[OPTIONS]" and "[Options]" match alike; lines before any
    // section or in other sections are skipped. isProject stays set once an [OPTIONS] or [FILES]
    // header is met.
    void readProjectFile(const fs::path& file) {
        std::string section;
        for (const std::string& raw : text::readLines(file)) {
            const std::string_view line = text::trim(raw);
            if (line.empty() || line.front() == ';') {
                continue;
            }
            if (line.front() == '[' && line.back() == ']') {
                section = text::toLowerAscii(line.substr(1, line.size() - 2));
                m_lists.isProject = m_lists.isProject || section == "options" || section == "files";
                continue;
            }
            if (section == "options") {
                readOption(line);
            } else if (section == "files") {
                m_lists.files.emplace_back(line);
            } else if (section == "alias" || section == "map") {
                readContextLine(line, file);
            }
        }
    }

  private:
    // Lines without '=' and unknown keys are dropped. A repeated key overwrites the earlier value,
    // while ownFiles gets every occurrence.
    void readOption(std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return;
        }
        const std::string_view key = text::trim(line.substr(0, equals));
        const std::string value(text::trim(line.substr(equals + 1)));
        if (text::equalsIgnoreCase(key, "Title")) {
            m_help.title = value;
        } else if (text::equalsIgnoreCase(key, "Default topic")) {
            m_help.defaultTopic = value;
        } else if (text::equalsIgnoreCase(key, "Contents file")) {
            m_help.contentsFile = value;
            m_help.ownFiles.push_back(value);
        } else if (text::equalsIgnoreCase(key, "Index file")) {
            m_help.indexFile = value;
            m_help.ownFiles.push_back(value);
        } else if (text::equalsIgnoreCase(key, "Compiled file") ||
                   text::equalsIgnoreCase(key, "Error log file")) {
            m_help.ownFiles.push_back(value);
        }
    }

    // "#define ID NUMBER", "ID=page" or "#include FILE", in either section:
    // a header file may hold both kinds.
    void readContextLine(std::string_view line, const fs::path& file) {
        // The first and last characters are cut when the name starts with a quote or '<', so
        // "#include \"ids.h\"" reads ids.h.
        if (startsWithIgnoringCase(line, "#include")) {
            std::string included(afterKey(line, "#include"));
            if (included.size() >= 2 && (included.front() == '"' || included.front() == '<')) {
                included = included.substr(1, included.size() - 2);
            }
            readIncluded(included, file);
            return;
        }
        // "#defineX A B" passes this prefix test but yields nothing, since contextDefinition wants
        // "#define" as a whole word; either way the line is never read as an alias.
        if (startsWithIgnoringCase(line, "#define")) {
            if (auto number = contextDefinition(line)) {
                m_help.numbers.push_back(std::move(*number));
            }
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            m_help.aliases.push_back({std::string(text::trim(line.substr(0, equals))),
                                      std::string(text::trim(line.substr(equals + 1)))});
        }
    }

    // The depth rises before the file is read and falls after it, so 16 nested includes are read
    // and a 17th throws, naming the file that held it; a file that includes itself throws the same
    // way instead of recursing forever. Included files also skip "//" lines, which the project
    // file does not.
    void readIncluded(const std::string& name, const fs::path& includingFile) {
        const fs::path file = m_contained.resolve(text::resolveStoredName(m_folder, name));
        if (++m_depth > kMaxIncludeDepth) {
            throw text::FileError(includingFile, "#include の入れ子が深すぎます");
        }
        m_help.ownFiles.push_back(name);
        for (const std::string& raw : text::readLines(file)) {
            const std::string_view line = text::trim(raw);
            if (!line.empty() && line.front() != ';' && !line.starts_with("//")) {
                readContextLine(line, file);
            }
        }
        --m_depth;
    }

    static constexpr int kMaxIncludeDepth = 16;

    fs::path m_folder;
    text::ContainingFolder m_contained;
    SourceHelp& m_help;
    ProjectLists& m_lists;
    int m_depth = 0;
};

// Finds files under a folder by paths whose letters may differ in case, as
// a Windows help names them. Each folder on the way is listed once.
class FolderLookup {
  public:
    explicit FolderLookup(fs::path top) : m_top(std::move(top)) {}

    struct File {
        std::string name;  // from the top as the help's links write it: Shift_JIS, "/"
        fs::path onDisk;   // from the top
    };

    // The file a path from the top names; none when there is no such file.
    std::optional<File> findFile(std::string_view path) {
        // Every component but the last must be a folder and the last a file, so "Html/Page.htm"
        // needs a folder "Html" holding a file "Page.htm". The name is built from the entries as
        // listed, so "HTML/PAGE.HTM" and "html/page.htm" give the same File. With no slash left,
        // slash - start wraps and substr takes the rest.
        File found;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = path.find('/', start);
            const Entry* entry = entryIn(found, path.substr(start, slash - start));
            const bool last = slash == std::string_view::npos;
            if (entry == nullptr || entry->isFolder != !last) {
                return std::nullopt;
            }
            found.name += entry->name;
            found.onDisk /= entry->onDisk;
            if (last) {
                return found;
            }
            found.name += '/';
            start = slash + 1;
        }
    }

  private:
    struct Entry {
        std::string name;  // Shift_JIS where the name on disk has a Shift_JIS form
        std::string onDisk;
        bool isFolder;
    };
    using Listing = std::unordered_map<std::string, Entry>;  // by lower-cased name

    // Listings are cached under the folder's found name, the top under the empty name, and are
    // never removed, so the returned pointer stays valid while the lookup lives.
    const Entry* entryIn(const File& folder, std::string_view name) {
        auto listing = m_listings.find(folder.name);
        if (listing == m_listings.end()) {
            listing = m_listings.emplace(folder.name, list(folder.onDisk)).first;
        }
        const auto entry = listing->second.find(text::toLowerAscii(name));
        return entry == listing->second.end() ? nullptr : &entry->second;
    }

    // Keys fold ASCII letters only. Two names that differ only in ASCII case share one key, and
    // emplace keeps whichever is listed first.
    Listing list(const fs::path& folder) const {
        Listing listing;
        for (const text::FolderEntry& entry : text::listFolderIfExists(m_top / folder)) {
            std::string name = text::utf8ToSjisOrKeep(entry.name);
            listing.emplace(text::toLowerAscii(name), Entry{name, entry.name, entry.isFolder});
        }
        return listing;
    }

    fs::path m_top;
    std::unordered_map<std::string, Listing> m_listings;  // by folder as found
};

// The files a Workshop project reaches, in name order.
class ReachedFiles final : public SourceFiles {
  public:
    ReachedFiles(fs::path folder, std::vector<FolderLookup::File> files)
        : m_folder(std::move(folder)), m_files(std::move(files)) {}

    std::size_t size() const noexcept override { return m_files.size(); }
    const std::string& name(std::size_t index) const override { return m_files[index].name; }
    // Each read goes to disk again; nothing is cached.
    std::string read(std::size_t index) const override {
        return text::readFile(m_folder / m_files[index].onDisk);
    }

  private:
    fs::path m_folder;
    std::vector<FolderLookup::File> m_files;
};

// A style sheet's url(...) values. "url(" is ASCII and so never found
// inside a double-byte character: it starts a character, as ')' ends it.
std::vector<std::string> styleSheetUrls(std::string_view css) {
    // Each single-byte character is tested for "url(" in any case; the value runs to the next ')',
    // is trimmed and loses surrounding quotes, so "URL( 'img/a.gif' )" gives img/a.gif. A "url("
    // with no ')' after it ends the scan.
    std::vector<std::string> urls;
    for (const text::SjisCharacter c : text::SjisCharacters(css)) {
        if (c.isDoubleByte() || !text::equalsIgnoreCase(css.substr(c.offset, 4), "url(")) {
            continue;
        }
        const std::size_t start = c.offset + 4;
        const std::size_t end = css.find(')', start);
        if (end == std::string_view::npos) {
            break;
        }
        std::string_view value = text::trim(css.substr(start, end - start));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
            value = value.substr(1, value.size() - 2);
        }
        urls.emplace_back(value);
    }
    return urls;
}

// The references a file holds to others, from the folder it stands in:
// a page's links, a style sheet's urls.
std::vector<std::string> referencesIn(std::string_view name, std::string_view bytes) {
    if (hasExtension(name, {".css"})) {
        return styleSheetUrls(bytes);
    }
    std::vector<std::string> references;
    for (const markup::Link& link : markup::findLinks(bytes)) {
        references.emplace_back(link.value);
    }
    return references;
}

// Walks from what the project lists to every file its pages and style
// sheets reach, each file once.
class FileWalk {
  public:
    // m_seen holds every existing file met, by found name, m_taken those inside the folder, and
    // m_pending the pages and style sheets whose references are still to be followed.
    FileWalk(const fs::path& folder, std::vector<SourceNote>& notes)
        : m_folder(folder), m_contained(folder), m_lookup(folder), m_notes(notes) {}

    // A file named from the top; a listed one that is missing is noted.
    void addListed(std::string_view reference, bool noteWhenMissing) {
        // any_of stops at the first candidate naming an existing file. add counts a file as found
        // even when it was met before or refused as outside, so a note is written only when no
        // candidate exists on disk.
        const auto paths = referencedPaths({}, reference);
        const bool found =
            std::any_of(paths.begin(), paths.end(), [this](const auto& path) { return add(path); });
        if (!found && noteWhenMissing) {
            m_notes.push_back(
                {std::string(reference),
                 text::sjisLiteral("プロジェクトに書かれたファイルが見つからないため、"
                                   "取り込みません")});
        }
    }

    // A sitemap and the references of its items.
    void addSitemap(std::string_view reference) {
        // The sitemap's items are read only when its file was taken, so a sitemap outside the
        // folder adds nothing more. Each Local value resolves from the top folder, not the
        // sitemap's own; walk follows only .htm, .html and .css files.
        addListed(reference, false);
        for (const std::string& path : referencedPaths({}, reference)) {
            const auto file = m_lookup.findFile(path);
            if (file && m_taken.count(file->name) != 0) {
                for (const markup::SitemapEntry& entry : markup::readSitemap(read(*file))) {
                    for (const std::string_view local : entry.all("Local")) {
                        addListed(local, false);
                    }
                }
                return;
            }
        }
    }

    // The queue is first in, first out, and each reference resolves from the folder of the file
    // holding it. Links that lead to no file are dropped without a note. reachedFiles calls this
    // once, after every add, as the result is moved out.
    std::vector<FolderLookup::File> walk() {
        while (!m_pending.empty()) {
            const FolderLookup::File file = std::move(m_pending.front());
            m_pending.pop_front();
            const std::string folder = text::StoredName(file.name).folder();
            for (const std::string& reference : referencesIn(file.name, read(file))) {
                const auto paths = referencedPaths(folder, reference);
                static_cast<void>(std::any_of(paths.begin(), paths.end(),
                                              [this](const auto& path) { return add(path); }));
            }
        }
        std::sort(m_found.begin(), m_found.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        return std::move(m_found);
    }

  private:
    // Whether the path names a file; one met for the first time is taken,
    // when it lies inside the folder, and its references followed later.
    bool add(const std::string& path) {
        // && skips isInside for a file met before, so a file outside the folder is noted once.
        // Files other than .htm, .html and .css are taken without being read.
        auto file = m_lookup.findFile(path);
        if (!file) {
            return false;
        }
        if (m_seen.insert(file->name).second && isInside(*file)) {
            m_taken.insert(file->name);
            if (hasExtension(file->name, {".htm", ".html", ".css"})) {
                m_pending.push_back(*file);
            }
            m_found.push_back(std::move(*file));
        }
        return true;
    }

    // Inside the project's folder once its links are followed; else noted.
    bool isInside(const FolderLookup::File& file) {
        if (const auto refusal = m_contained.refusalOf(m_folder / file.onDisk)) {
            m_notes.push_back({file.name, text::utf8ToSjisOrKeep(refusal->reason())});
            return false;
        }
        return true;
    }

    std::string read(const FolderLookup::File& file) const {
        return text::readFile(m_folder / file.onDisk);
    }

    fs::path m_folder;
    text::ContainingFolder m_contained;
    FolderLookup m_lookup;
    std::vector<SourceNote>& m_notes;
    std::unordered_set<std::string> m_seen;
    std::unordered_set<std::string> m_taken;
    std::vector<FolderLookup::File> m_found;
    std::deque<FolderLookup::File> m_pending;
};

// [MAP] numbers do not count: a project whose only entries are #defines lists nothing.
bool listsNothing(const SourceHelp& help, const ProjectLists& lists) {
    return lists.files.empty() && help.contentsFile.empty() && help.indexFile.empty() &&
           help.aliases.empty() && help.defaultTopic.empty();
}

// Only [FILES] entries are noted when missing; the sitemaps, aliased pages and default topic may
// name nothing.
std::unique_ptr<SourceFiles> reachedFiles(const fs::path& folder, const SourceHelp& help,
                                          const ProjectLists& lists,
                                          std::vector<SourceNote>& notes) {
    FileWalk walk(folder, notes);
    for (const std::string& file : lists.files) {
        walk.addListed(file, true);
    }
    walk.addSitemap(help.contentsFile);
    walk.addSitemap(help.indexFile);
    for (const ContextAlias& alias : help.aliases) {
        walk.addListed(alias.page, false);
    }
    walk.addListed(help.defaultTopic, false);
    return std::make_unique<ReachedFiles>(folder, walk.walk());
}

}  // namespace

// The title starts as the project file's stem and a Title option replaces it. Both checks run
// before the folder is walked, so a file with aliases but no [OPTIONS] or [FILES] header still
// throws.
SourceHelp openWorkshopProject(const fs::path& projectFile) {
    SourceHelp help;
    help.origin = projectFile;
    help.title = text::utf8ToSjisOrKeep(projectFile.stem().string());
    help.ownFiles.push_back(text::utf8ToSjisOrKeep(projectFile.filename().string()));
    ProjectLists lists;
    ProjectReader(projectFile, help, lists).readProjectFile(projectFile);
    if (!lists.isProject) {
        throw text::FileError(projectFile, "HTML Help Workshop のプロジェクトではありません");
    }
    if (listsNothing(help, lists)) {
        throw text::FileError(projectFile, "取り込むファイルが何も書かれていません");
    }
    help.files = reachedFiles(projectFile.parent_path(), help, lists, help.notes);
    return help;
}

// Words past the third are ignored and the number stays text: "#define IDH_START 100 // start"
// gives IDH_START and "100", while "#define ID" gives none.
std::optional<ContextNumber> contextDefinition(std::string_view line) {
    const auto parts = words(line);
    if (parts.size() < 3 || !text::equalsIgnoreCase(parts[0], "#define")) {
        return std::nullopt;
    }
    return ContextNumber{std::string(parts[1]), std::string(parts[2])};
}

// Checks no section header and searches no files, so a file without [OPTIONS] or [FILES] still
// yields its IDs.
ContextIds readContextIds(const fs::path& projectFile) {
    SourceHelp help;
    ProjectLists lists;
    ProjectReader(projectFile, help, lists).readProjectFile(projectFile);
    return {std::move(help.aliases), std::move(help.numbers)};
}

}  // namespace corvinel::importer
