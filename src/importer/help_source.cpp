/*
 * Turns references found in a help into candidate paths from the help's top, and finds source
 * files by case-insensitive keys through an index built once over the SourceFiles. Also opens a
 * help source, choosing the reader by the file's extension.
 */
#include "importer/help_source.h"

#include <algorithm>

#include "importer/compiled_help.h"
#include "importer/workshop_project.h"
#include "markup/links.h"
#include "text/file_error.h"
#include "text/sjis.h"
#include "text/stored_name.h"

namespace corvinel::importer {

std::vector<std::string> referencedPaths(std::string_view folder, std::string_view reference) {
    const markup::LinkParts parts = markup::splitLink(reference);
    if (!parts.scheme.empty() && !text::equalsIgnoreCase(parts.scheme, "ms-its") &&
        !text::equalsIgnoreCase(parts.scheme, "mk")) {
        return {};
    }
    std::string_view path = parts.path;
    // For "ms-its:help.chm::/page.htm" the path becomes "/page.htm" and the folder is cleared, so
    // it resolves from the top rather than from the page's folder.
    if (const std::size_t inside = path.find("::"); inside != std::string_view::npos) {
        path = path.substr(inside + 2);
        folder = {};
    }
    std::vector<std::string> paths;
    // The path is tried as written and then %XX-decoded, and duplicates are dropped, so a path
    // with no escapes yields one entry.
    for (const std::string& written : {std::string(path), markup::decodePercent(path)}) {
        auto resolved = markup::resolveRelative(folder, written);
        if (resolved && !resolved->empty() &&
            std::find(paths.begin(), paths.end(), *resolved) == paths.end()) {
            paths.push_back(std::move(*resolved));
        }
    }
    return paths;
}

FileIndex::FileIndex(const SourceFiles& files) {
    m_byKey.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // emplace keeps the first index when two names share a key.
        m_byKey.emplace(text::StoredName(files.name(i)).key(), i);
    }
}

std::optional<std::size_t> FileIndex::find(std::string_view reference) const {
    const auto found = m_byKey.find(text::StoredName(reference).key());
    if (found == m_byKey.end()) {
        return std::nullopt;
    }
    return found->second;
}

SourceHelp openHelpSource(const std::filesystem::path& source) {
    // The extension is lowercased, so ".CHM" also opens.
    const std::string extension = text::toLowerAscii(source.extension().string());
    if (extension == ".hhp") {
        return openWorkshopProject(source);
    }
    if (extension == ".chm") {
        return openCompiledHelp(source);
    }
    throw text::FileError(source,
                          "取り込めるのは HTML Help Workshop のプロジェクト (.hhp) か"
                          "コンパイル済みヘルプ (.chm) です");
}

}  // namespace corvinel::importer
