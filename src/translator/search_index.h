#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/string_hash.h"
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

    // Entries turned around in one run by default: its pages fit in the caches.
    static constexpr std::size_t kRunEntries = std::size_t{1} << 18;

    explicit SearchIndex(std::size_t runEntries = kRunEntries) : m_runEntries(runEntries) {}

    // Reads a page (Shift_JIS HTML): its terms, title and excerpt. Returns
    // its number among the pages read.
    std::uint32_t readPage(std::string_view html);

    // Puts a read page next in the index under its address (UTF-8, relative
    // to the output folder); pages are read as they come and listed in the
    // order the reader should see them, each once at most. An empty title
    // takes the page's own <title>.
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
        std::uint32_t entryAfter;  // its last entry's place among all entries + 1; 0 for none
        std::uint32_t pages;       // how many hold it
    };
    // A pair's key (first << 16 | second, never 0; 0 for a free slot) beside
    // its term: one cache line per pair read, not two.
    struct PairSlot {
        std::uint32_t key;
        Term term;
    };
    // What a term stands for: a pair's key, or a word.
    struct TermName {
        std::uint32_t key;        // 0 for a word
        const std::string* word;  // in m_words; none for a pair
    };
    // A run of pages read, turned around: the terms on them in the order
    // written, each with the pages holding it in the order read (page << 1 |
    // the bit of a repeat). Written in that order, every run is read from
    // start to end, not a piece here and there.
    struct Run {
        std::vector<std::uint32_t> terms;
        std::vector<std::uint32_t> ends;  // per term, where its pages end
        std::vector<std::uint32_t> pages;
    };
    struct RunSpan {
        std::uint32_t first;
        std::uint32_t last;
    };

    void pairs(std::span<const std::uint32_t> keys) override;
    void word(std::string_view utf8) override;
    static std::uint32_t noteTerm(Term& term, std::uint32_t* entries, std::uint32_t size,
                                  std::uint32_t before, std::uint32_t pageStart) noexcept;
    Term newTerm(TermName name);
    Term& pairTerm(std::uint32_t key);
    void growPairSlots();
    // Words by their text, then pairs by their key.
    bool writtenBefore(std::uint32_t term, std::uint32_t other) const;
    std::vector<std::uint32_t> writtenOrder() const;
    static std::vector<std::uint32_t> placesIn(const std::vector<std::uint32_t>& order);
    Run turnAround(const std::vector<std::uint32_t>& order,
                   const std::vector<std::uint32_t>& place) const;
    void turnAroundPages();
    class ListedTerms;

    // The strings of a piece of "pairs" and "singles", each with a separator before it.
    struct PairText {
        std::string pairs;
        std::string singles;
    };
    std::string pagesPart() const;
    std::string wordsPart(const ListedTerms& terms) const;
    std::vector<std::size_t> pairGroups(const ListedTerms& terms) const;
    std::vector<std::size_t> pairPieces(const ListedTerms& terms,
                                        const std::vector<std::size_t>& groups) const;
    PairText pairsPart(const ListedTerms& terms, const std::vector<std::size_t>& groups,
                       std::size_t fromGroup, std::size_t toGroup) const;

    std::vector<ReadPage> m_read;
    std::vector<ListedPage> m_listed;
    // The terms of the pages read since the last turning around, each
    // page's once, in the order read: term << 1, | 1 when the page holds
    // the term again. Flat, as a list per term costs a cache miss per
    // character read; turned around in runs small enough for the caches,
    // while the pages are still coming.
    std::vector<std::uint32_t> m_entries;
    std::vector<std::uint32_t> m_pageStarts;  // per page since then, into m_entries
    std::uint32_t m_entriesBefore = 0;        // the entries turned around
    std::uint32_t m_firstPage = 0;            // of m_entries
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_order;  // the terms of the runs in the order written
    std::size_t m_runEntries;
    std::vector<TermName> m_names;  // per term
    // Per term, the first and the last run holding it: a walk over the terms
    // looks in those runs only, as most words are on a page or two.
    std::vector<RunSpan> m_runSpans;
    std::unordered_map<std::string, Term, text::StringHash, std::equal_to<>> m_words;
    // Open addressing, as the pairs of every page go through it.
    std::vector<PairSlot> m_pairSlots = std::vector<PairSlot>(1 << 12);
    std::size_t m_pairCount = 0;
};

}  // namespace corvinel::translator
