#include "translator/search_pages.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "markup/character_references.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/sjis.h"
#include "text/stored_path.h"
#include "translator/page_template.h"
#include "translator/search_index.h"

namespace corvinel::translator {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHtmlPrefix = "html\\";

// Sitemap text (Shift_JIS, references as written) as the browser reads it.
std::string browserText(std::string_view sjis) {
    return text::sjisToUtf8(markup::decodeCharacterReferences(sjis));
}

class SearchPageCollector {
  public:
    SearchPageCollector(const text::ContainingFolder& sourceFolder, SearchIndex& index)
        : m_sourceFolder(sourceFolder), m_index(index) {}

    void addTree(const TZuTree& node, bool titled) {
        for (const auto& child : node.Children) {
            if (!child->Local.empty() && m_seen.insert(child->Local).second) {
                addPage(child->Local, titled ? browserText(child->Name) : std::string());
            }
            addTree(*child, titled);
        }
    }

  private:
    void addPage(std::string_view local, std::string title) {
        if (!local.starts_with(kHtmlPrefix)) {
            return;
        }
        try {
            const fs::path file = m_sourceFolder.folder() /
                                  text::resolveStoredName({}, local.substr(kHtmlPrefix.size()));
            if (m_sourceFolder.refusalOf(file)) {
                return;
            }
            const auto html = text::readFileIfExists(file);
            if (!html) {
                return;
            }
            std::string address = browserText(local);
            std::replace(address.begin(), address.end(), '\\', '/');  // UTF-8 now: no trail bytes
            m_index.addPage(std::move(address), std::move(title), *html);
        } catch (const text::FileError&) {
            // Not copied either: a name reaching outside, a folder, an unreadable file.
        }
    }

    const text::ContainingFolder& m_sourceFolder;
    SearchIndex& m_index;
    std::unordered_set<std::string> m_seen;
};

void writeResource(const fs::path& file, std::string_view resourceName) {
    PageFile page(file);
    page.write(loadTemplate(resourceName));
    page.close();
}

}  // namespace

std::string_view searchTabOfMenu() {
    static const std::string tab =
        text::sjisLiteral("<span class=\"mokuji2\"><a href=\"search.htm\">検索</a></span>");
    return tab;
}

std::string_view searchTabOfKeywords() {
    // The keyword page draws its other tabs with the first class.
    static const std::string tab =
        text::sjisLiteral("<span class=\"mokuji1\"><a href=\"search.htm\">検索</a></span>");
    return tab;
}

void writeSearchPages(const TZuTree& contentsRoot, const TZuTree& indexRoot,
                      const text::ContainingFolder& sourceFolder, const fs::path& outputFolder) {
    SearchIndex index;
    SearchPageCollector collector(sourceFolder, index);
    collector.addTree(contentsRoot, true);
    collector.addTree(indexRoot, false);
    PageFile script(outputFolder / "search_index.js");
    index.write(script);
    script.close();
    writeResource(outputFolder / "search.htm", "HTMLSEARCH");
    writeResource(outputFolder / "search.js", "SEARCHSCRIPT");
}

}  // namespace corvinel::translator
