#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::help {

class CompiledHelp;

// What a page shows to a reader: its title and its text, without tags,
// scripts, styles and comments, character references resolved, blanks
// collapsed; UTF-8. The page is read in its charset (see pageCharset).
struct PageText {
    std::string title;
    std::string text;
};
PageText pageText(std::string_view page, const std::string& helpCharset);

// A page the search found.
struct SearchHit {
    std::size_t file = 0;  // of the help
    std::string title;     // the page's title, else its name
    std::size_t matches = 0;
};

// Full-text search over every page of a help. Words are matched as runs of
// characters, so Japanese needs no word breaking; letters are matched as
// foldForMatching folds them.
class PageSearch {
  public:
    // Reads every page once, through a reader of its own, so it may be made
    // on another thread while the help serves its pages; a page that cannot
    // be read is left out. A stop request ends the reading early.
    explicit PageSearch(const CompiledHelp& help, std::stop_token stop = {});
    // An index of no pages, for a help whose pages could not be read.
    PageSearch() = default;

    // The pages holding every word of the query (split at blanks, the
    // ideographic space included): most matches first, then in file order.
    std::vector<SearchHit> find(std::string_view query) const;

    std::size_t pageCount() const noexcept { return m_pages.size(); }

  private:
    struct Page {
        std::size_t file;
        std::string title;
        std::string text;  // folded
    };
    std::vector<Page> m_pages;
};

}  // namespace corvinel::help
