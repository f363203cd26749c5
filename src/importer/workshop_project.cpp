#include "importer/workshop_project.h"

#include "text/file_error.h"
#include "text/files.h"
#include "text/folder_listing.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::importer {

namespace fs = std::filesystem;

namespace {

bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t';
}

// The words of a line split at blanks ("#define ID 10").
std::vector<std::string_view> words(std::string_view line) {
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

std::string_view afterKey(std::string_view line, std::string_view key) {
    return text::trim(line.substr(key.size()));
}

bool startsWithIgnoringCase(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() &&
           text::equalsIgnoreCase(line.substr(0, prefix.size()), prefix);
}

class ProjectReader {
  public:
    ProjectReader(const fs::path& projectFile, SourceHelp& help)
        : m_folder(projectFile.parent_path()), m_help(help) {}

    void readProjectFile(const fs::path& file) {
        std::string section;
        for (const std::string& raw : text::readLines(file)) {
            const std::string_view line = text::trim(raw);
            if (line.empty() || line.front() == ';') {
                continue;
            }
            if (line.front() == '[' && line.back() == ']') {
                section = text::toLowerAscii(line.substr(1, line.size() - 2));
                continue;
            }
            if (section == "options") {
                readOption(line);
            } else if (section == "alias" || section == "map") {
                readContextLine(line, file);
            }
        }
    }

  private:
    void readOption(std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return;
        }
        const std::string_view key = text::trim(line.substr(0, equals));
        const std::string value(text::trim(line.substr(equals + 1)));
        if (text::equalsIgnoreCase(key, "Title")) {
            m_help.title = value;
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
        if (startsWithIgnoringCase(line, "#include")) {
            std::string included(afterKey(line, "#include"));
            if (included.size() >= 2 && (included.front() == '"' || included.front() == '<')) {
                included = included.substr(1, included.size() - 2);
            }
            readIncluded(included, file);
            return;
        }
        if (startsWithIgnoringCase(line, "#define")) {
            const auto parts = words(line);
            if (parts.size() >= 3) {
                m_help.numbers.push_back({std::string(parts[1]), std::string(parts[2])});
            }
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            m_help.aliases.push_back({std::string(text::trim(line.substr(0, equals))),
                                      std::string(text::trim(line.substr(equals + 1)))});
        }
    }

    void readIncluded(const std::string& name, const fs::path& includingFile) {
        const fs::path file = text::resolveStoredName(m_folder, name);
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
    SourceHelp& m_help;
    int m_depth = 0;
};

}  // namespace

FolderFiles::FolderFiles(fs::path folder) : m_folder(std::move(folder)) {
    addFolder({});
}

void FolderFiles::addFolder(const fs::path& relative) {
    for (const text::FolderEntry& entry : text::listFolder(m_folder / relative)) {
        const fs::path path = relative / entry.name;
        if (entry.isFolder) {
            if (!entry.isLink) {
                addFolder(path);
            }
            continue;
        }
        m_names.push_back(text::utf8ToSjisOrKeep(path.generic_string()));
        m_paths.push_back(m_folder / path);
    }
}

std::string FolderFiles::read(std::size_t index) const {
    return text::readFile(m_paths[index]);
}

SourceHelp openWorkshopProject(const fs::path& projectFile) {
    SourceHelp help;
    help.origin = projectFile;
    help.title = text::utf8ToSjisOrKeep(projectFile.stem().string());
    help.ownFiles.push_back(text::utf8ToSjisOrKeep(projectFile.filename().string()));
    ProjectReader(projectFile, help).readProjectFile(projectFile);
    help.files = std::make_unique<FolderFiles>(projectFile.parent_path());
    return help;
}

}  // namespace corvinel::importer
