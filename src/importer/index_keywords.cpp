#include "importer/index_keywords.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "text/sjis.h"

namespace corvinel::importer {

namespace {

// An index entry: its first Name is the keyword; each later Name/Local
// pair is a page it leads to, titled by that Name.
struct IndexEntry {
    std::string keyword;
    std::vector<std::pair<std::string, std::size_t>> pages;  // title, page
    bool titled = false;                                     // has Names after the keyword

    std::vector<std::size_t> pageList() const {
        std::vector<std::size_t> list;
        for (const auto& page : pages) {
            list.push_back(page.second);
        }
        return list;
    }

    const std::string& titleOf(std::size_t page) const {
        return std::find_if(pages.begin(), pages.end(),
                            [page](const auto& p) { return p.second == page; })
            ->first;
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
            const auto page = pageOf(param.value);
            const bool known =
                page && std::none_of(read.pages.begin(), read.pages.end(),
                                     [&](const auto& p) { return p.second == *page; });
            if (known) {
                read.pages.emplace_back(title.value_or(std::string()), *page);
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
                 const std::vector<std::vector<std::string>>& ownKeywords) {
    if (book.listedPage && entry.titleOf(*book.page) != entry.keyword) {
        return false;
    }
    return std::all_of(book.children.begin(), book.children.end(), [&](std::size_t child) {
        const PlannedNode& node = help.nodes[child];
        if (!node.page || node.header) {
            return true;
        }
        const auto& keywords = ownKeywords[*node.page];
        return std::find(keywords.begin(), keywords.end(), entry.titleOf(*node.page)) !=
               keywords.end();
    });
}

void addHeaderKeyword(PlannedHelp& help, PlannedNode& node, const std::string& keyword) {
    if (node.page) {
        addKeyword(help.pages[*node.page].keywords, keyword);
    } else if (node.keyword.empty()) {
        node.keyword = keyword;
    }
}

}  // namespace

void addKeyword(std::vector<std::string>& keywords, const std::string& keyword) {
    if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) {
        keywords.push_back(keyword);
    }
}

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
    std::vector<std::vector<std::string>> ownKeywords(help.pages.size());
    for (const IndexEntry& entry : entries) {
        if (!entry.titled) {
            for (const auto& page : entry.pages) {
                addKeyword(ownKeywords[page.second], entry.keyword);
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
        const std::vector<std::size_t> pages = entry.pageList();
        const auto book = books.find(pages);
        if (entry.titled && book != books.end() &&
            isBookEntry(help, entry, help.nodes[book->second], ownKeywords)) {
            addHeaderKeyword(help, help.nodes[book->second], entry.keyword);
            continue;
        }
        for (const std::size_t page : pages) {
            addKeyword(help.pages[page].keywords, entry.keyword);
        }
    }
}

}  // namespace corvinel::importer
