#include "importer/index_keywords.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "text/sjis.h"

namespace corvinel::importer {

namespace {

// An index entry: its first Name is the keyword; each later Name/Local
// pair is a page it leads to, titled by that Name.
struct IndexEntry {
    std::string keyword;
    std::vector<std::size_t> pages;                       // each once, in order
    std::unordered_map<std::size_t, std::string> titles;  // of each page
    bool titled = false;                                  // has Names after the keyword

    void addPage(std::size_t page, std::string title) {
        if (titles.emplace(page, std::move(title)).second) {
            pages.push_back(page);
        }
    }
};

IndexEntry indexEntry(const markup::SitemapEntry& entry, const PageResolver& pageOf) {
    IndexEntry read;
    std::optional<std::string> title;
    for (const markup::SitemapParam& param : entry.params) {
        if (text::equalsIgnoreCase(param.name, "Name")) {
            if (read.keyword.empty() && !title) {
                read.keyword = param.value;
                title = std::string();
            } else {
                title = param.value;
                read.titled = true;
            }
        } else if (text::equalsIgnoreCase(param.name, "Local")) {
            if (const auto page = pageOf(param.value)) {
                read.addPage(*page, title.value_or(std::string()));
            }
        }
    }
    return read;
}

// The pages an entry for a header lists: the header's own page, then each
// child's.
std::vector<std::size_t> bookPages(const PlannedHelp& help, const PlannedNode& book) {
    std::vector<std::size_t> pages;
    if (book.listedPage) {
        pages.push_back(*book.page);
    }
    for (const std::size_t child : book.children) {
        if (help.nodes[child].page) {
            pages.push_back(*help.nodes[child].page);
        }
    }
    return pages;
}

// The header's own page is titled by the keyword, each topic child's by one
// of the child's own keywords (a header child's comes from its own entry).
bool isBookEntry(const PlannedHelp& help, const IndexEntry& entry, const PlannedNode& book,
                 const std::vector<KeywordList>& ownKeywords) {
    if (book.listedPage && entry.titles.at(*book.page) != entry.keyword) {
        return false;
    }
    return std::all_of(book.children.begin(), book.children.end(), [&](std::size_t child) {
        const PlannedNode& node = help.nodes[child];
        return !node.page || node.header ||
               ownKeywords[*node.page].contains(entry.titles.at(*node.page));
    });
}

void addHeaderKeyword(PlannedHelp& help, PlannedNode& node, const std::string& keyword) {
    if (node.page) {
        help.pages[*node.page].keywords.add(keyword);
    } else if (node.keyword.empty()) {
        node.keyword = keyword;
    }
}

}  // namespace

void assignIndexKeywords(PlannedHelp& help, const std::vector<markup::SitemapEntry>& index,
                         const PageResolver& pageOf) {
    std::vector<IndexEntry> entries;
    for (const markup::SitemapEntry& entry : index) {
        IndexEntry read = indexEntry(entry, pageOf);
        if (!read.keyword.empty() && !read.pages.empty()) {
            entries.push_back(std::move(read));
        }
    }
    // Plain entries first: their keywords tell the titles of a header's entry.
    std::vector<KeywordList> ownKeywords(help.pages.size());
    for (const IndexEntry& entry : entries) {
        if (!entry.titled) {
            for (const std::size_t page : entry.pages) {
                ownKeywords[page].add(entry.keyword);
            }
        }
    }
    std::map<std::vector<std::size_t>, std::size_t> books;
    for (std::size_t i = 0; i < help.nodes.size(); ++i) {
        if (help.nodes[i].header) {
            books.emplace(bookPages(help, help.nodes[i]), i);
        }
    }
    for (const IndexEntry& entry : entries) {
        const auto book = entry.titled ? books.find(entry.pages) : books.end();
        if (book != books.end() &&
            isBookEntry(help, entry, help.nodes[book->second], ownKeywords)) {
            addHeaderKeyword(help, help.nodes[book->second], entry.keyword);
            continue;
        }
        for (const std::size_t page : entry.pages) {
            help.pages[page].keywords.add(entry.keyword);
        }
    }
}

}  // namespace corvinel::importer
