#pragma once

#include <cstdint>
#include <functional>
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
// encoding does not matter.
//
// It holds no copy of the pages: per page its address, title and a short
// excerpt; per term the numbers of the pages holding it, each with one bit
// that tells whether the page holds it more than once. The lists are
// written as bits in base64 text: gaps between page numbers in Rice codes,
// counts in Elias gamma codes (the search page's script reads them). Titles
// and excerpts are written as numbers into one table of their characters,
// the most frequent first, so a common kana takes one byte, not six.
class SearchIndex final : private TermSink {
  public:
    // The start of a page's text kept for the result list, in characters:
    // the length of the snippet that the search page shows.
    static constexpr std::size_t kExcerptLength = 80;

    SearchIndex() = default;

    // Reads a page (Shift_JIS HTML): its terms, title and excerpt. Returns
    // its number among the pages read.
    std::uint32_t readPage(std::string_view html);

    // Puts a read page next in the index under its address (UTF-8, relative
    // to the output folder); pages are read as they come and listed in the
    // order the reader should see them. An empty title takes the page's own
    // <title>.
    void listPage(std::uint32_t read, std::string address, std::string title);

    void addPage(std::string address, std::string title, std::string_view html) {
        listPage(readPage(html), std::move(address), std::move(title));
    }

    std::size_t pageCount() const noexcept { return m_listed.size(); }

    // The script: it sets the global corvinelSearchIndex.
    void write(PageOutput& out) const;

  private:
    struct ReadPage {
        std::u16string title;
        std::u16string excerpt;
    };
    struct ListedPage {
        std::uint32_t read;
        std::string address;
        std::u16string title;
    };
    struct Term {
        std::uint32_t id;
        std::uint32_t lastEntry;  // into m_entries
        std::uint32_t pages;      // how many hold it
    };
    // A pair's key (first << 16 | second, never 0; 0 for a free slot) beside
    // its term: one cache line per pair read, not two.
    struct PairSlot {
        std::uint32_t key;
        Term term;
    };
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const noexcept {
            return std::hash<std::string_view>{}(word);
        }
    };

    void pair(char16_t first, char16_t second) override;
    void word(std::string_view utf8) override;
    void addPagePairs();
    void addEntry(Term& term);
    Term newTerm();
    Term& pairTerm(std::uint32_t key);
    void growPairSlots();
    // Per term, the pages holding it: page << 1 | the bit of a repeat.
    std::vector<std::uint32_t> postings(std::vector<std::uint32_t>& starts) const;

    void writePages(PageOutput& out) const;
    void writeWords(PageOutput& out, const std::vector<std::uint32_t>& postings,
                    const std::vector<std::uint32_t>& starts) const;
    void writePairs(PageOutput& out, const std::vector<std::uint32_t>& postings,
                    const std::vector<std::uint32_t>& starts) const;

    std::vector<ReadPage> m_read;
    std::vector<ListedPage> m_listed;
    // The terms of every page read, each page's once, in the order read:
    // term << 1, | 1 when the page holds the term again. Flat, as a list
    // per term costs a cache miss per character read.
    std::vector<std::uint32_t> m_entries;
    std::vector<std::uint32_t> m_pageStarts;  // per page read, into m_entries
    std::uint32_t m_termCount = 0;
    std::unordered_map<std::string, Term, WordHash, std::equal_to<>> m_words;
    // Open addressing, as the pairs of every page go through it.
    std::vector<PairSlot> m_pairSlots = std::vector<PairSlot>(1 << 12);
    std::size_t m_pairCount = 0;
    std::vector<std::uint32_t> m_pagePairs;  // the page's pairs as read, as keys
};

}  // namespace corvinel::translator
