#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "translator/page_output.h"
#include "translator/search_text.h"

namespace corvinel::translator {

// The full-text index of the web help, gathered page by page and written as
// a script that the search page loads with <script src> (reading a file
// from a script fails on file://). The script is ASCII only, so the pages'
// encoding does not matter: text is written with \uXXXX.
//
// It holds no copy of the pages: per page its address, title and a short
// excerpt; per term the numbers of the pages holding it, each with one bit
// that tells whether the page holds it more than once. The lists are
// written as bits in base64 text: gaps between page numbers in Rice codes,
// counts in Elias gamma codes (the search page's script reads them).
class SearchIndex final : private TermSink {
  public:
    // The start of a page's text kept for the result list, in characters.
    static constexpr std::size_t kExcerptLength = 100;

    SearchIndex() = default;

    // Adds a page (Shift_JIS HTML) under its address (UTF-8, relative to
    // the output folder). An empty title takes the page's own <title>.
    void addPage(std::string address, std::string title, std::string_view html);

    std::size_t pageCount() const noexcept { return m_pages.size(); }

    // The script: it sets the global corvinelSearchIndex.
    void write(PageOutput& out) const;

  private:
    struct Page {
        std::string address;
        std::string title;
        std::string excerpt;
    };

    void pair(char16_t first, char16_t second) override;
    void word(std::string_view utf8) override;
    void addPosting(std::uint32_t term);
    std::uint32_t pairTerm(std::uint32_t key);
    void growPairSlots();

    void writePages(PageOutput& out) const;
    void writeWords(PageOutput& out) const;
    void writePairs(PageOutput& out) const;

    std::vector<Page> m_pages;
    std::uint32_t m_page = 0;  // the page being read
    // Per term: page number << 1, | 1 when the page holds the term again.
    std::vector<std::vector<std::uint32_t>> m_postings;
    std::unordered_map<std::string, std::uint32_t> m_words;
    // Open addressing, as the pairs of every page go through it: a key
    // (first << 16 | second, never 0) << 32 | its term; 0 for a free slot.
    std::vector<std::uint64_t> m_pairSlots = std::vector<std::uint64_t>(1 << 12);
    std::size_t m_pairCount = 0;
};

}  // namespace corvinel::translator
