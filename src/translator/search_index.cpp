#include "translator/search_index.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <exception>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <utility>

namespace corvinel::translator {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Between the strings of "pairs" and "singles".
constexpr std::string_view kPairSeparator = ",\r\n";

// A character whose group holds at least this many pairs also gets the list
// of its own pages: a one-character query then reads one list, not all.
constexpr std::size_t kSingleFromPairs = 16;

// Bits written first to last into 32-bit words, turned into base64 text
// (six bits a character) in one go: a list can be measured before it is
// placed, and appended to another.
class Bits {
  public:
    std::size_t size() const noexcept {
        return m_words.size() * 32 + static_cast<std::size_t>(m_count);
    }
    void clear() noexcept {
        m_words.clear();
        m_count = 0;
    }

    // width <= 32, value < 2^width
    void number(std::uint32_t value, int width) {
        m_bits = (m_bits << width) | value;
        m_count += width;
        if (m_count >= 32) {
            m_count -= 32;
            m_words.push_back(static_cast<std::uint32_t>(m_bits >> m_count));
        }
    }
    void ones(std::uint32_t n) {
        for (; n >= 32; n -= 32) {
            number(0xFFFFFFFFU, 32);
        }
        number((1U << n) - 1, static_cast<int>(n));
    }
    // n >= 1: as many zeros as n has bits after its first, then n.
    void gamma(std::uint32_t n) {
        const int width = std::bit_width(n);
        number(0, width - 1);
        number(n, width);
    }
    // n >= 1 with the parameter k: (n - 1) >> k ones, a zero, k low bits.
    void rice(std::uint32_t n, int k) {
        ones((n - 1) >> k);
        number(0, 1);
        number((n - 1) & ((1U << k) - 1), k);
    }
    void append(const Bits& other) {
        for (const std::uint32_t word : other.m_words) {
            number(word, 32);
        }
        number(other.tail(), other.m_count);
    }

    // The last character's unused bits are zeros.
    void appendBase64(std::string& text) const {
        const std::size_t at = text.size();
        text.resize(at + (size() + 5) / 6);
        char* out = text.data() + at;
        std::uint64_t bits = 0;
        int count = 0;
        const auto put = [&](std::uint32_t value, int width) {
            bits = (bits << width) | value;
            count += width;
            while (count >= 6) {
                count -= 6;
                *out++ = kBase64[(bits >> count) & 63];
            }
        };
        for (const std::uint32_t word : m_words) {
            put(word, 32);
        }
        put(tail(), m_count);
        if (count > 0) {
            *out = kBase64[(bits << (6 - count)) & 63];
        }
    }

  private:
    std::uint32_t tail() const noexcept {
        return static_cast<std::uint32_t>(m_bits & ((std::uint64_t{1} << m_count) - 1));
    }

    std::vector<std::uint32_t> m_words;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

// A list of pages (page << 1 | the bit of a repeat), in order, in pieces.
using Piece = std::span<const std::uint32_t>;

// A list of pages as the search page reads it: its count, the Rice
// parameter + 1, then each page as the gap from the one before (the first
// from -1) and its bit.
class PostingList {
  public:
    explicit PostingList(std::span<const Piece> pieces) : m_pieces(pieces) {
        for (const Piece piece : pieces) {
            m_count += static_cast<std::uint32_t>(piece.size());
        }
        const std::uint32_t meanGap = ((pieces.back().back() >> 1) + 1) / m_count;
        m_k = std::max(0, static_cast<int>(std::bit_width(meanGap)) - 1);
    }

    void write(Bits& out) const {
        // Written into a local: its state then stays in registers.
        Bits bits = std::move(out);
        bits.gamma(m_count);
        bits.gamma(static_cast<std::uint32_t>(m_k + 1));
        std::int64_t previous = -1;
        const std::uint32_t lowMask = (1U << m_k) - 1;
        for (const Piece piece : m_pieces) {
            for (const std::uint32_t entry : piece) {
                const std::uint32_t page = entry >> 1;
                const auto gap = static_cast<std::uint32_t>(page - previous);
                const std::uint32_t ones = (gap - 1) >> m_k;
                if (ones + static_cast<std::uint32_t>(m_k) + 2 <= 32) {
                    // The Rice code and the bit in one go: most gaps are short.
                    const std::uint32_t code = ((((1U << ones) - 1) << (m_k + 2))) |
                                               (((gap - 1) & lowMask) << 1) | (entry & 1U);
                    bits.number(code, static_cast<int>(ones) + m_k + 2);
                } else {
                    bits.rice(gap, m_k);
                    bits.number(entry & 1U, 1);
                }
                previous = page;
            }
        }
        out = std::move(bits);
    }

  private:
    std::span<const Piece> m_pieces;
    std::uint32_t m_count = 0;
    int m_k = 0;
};

void appendEscapedUnit(std::string& text, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    text += {'\\',
             'u',
             kHex[(unit >> 12) & 0xF],
             kHex[(unit >> 8) & 0xF],
             kHex[(unit >> 4) & 0xF],
             kHex[unit & 0xF]};
}

// The code point of the UTF-8 sequence at i, advancing i; U+FFFD for bytes
// that are no UTF-8.
char32_t nextCodePoint(std::string_view utf8, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
    const unsigned char lead = byte(i++);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 1) {
        return lead;
    }
    if (length == 0 || i + static_cast<std::size_t>(length - 1) > utf8.size()) {
        return 0xFFFD;
    }
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
}

// A UTF-16 code unit inside a JavaScript string literal, in ASCII.
void appendJsUnit(std::string& text, std::uint32_t unit) {
    if (unit == '"' || unit == '\\') {
        text += {'\\', static_cast<char>(unit)};
    } else if (unit >= 0x20 && unit < 0x7F) {
        text.push_back(static_cast<char>(unit));
    } else {
        appendEscapedUnit(text, unit);
    }
}

// A JavaScript string literal of UTF-8 text, in ASCII.
void appendJsString(std::string& text, std::string_view utf8) {
    text.push_back('"');
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c > 0xFFFF) {
            appendJsUnit(text, 0xD800 + ((c - 0x10000) >> 10));
            appendJsUnit(text, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            appendJsUnit(text, c);
        }
    }
    text.push_back('"');
}

std::u16string utf16(std::string_view utf8) {
    std::u16string units;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c > 0xFFFF) {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

// The digits of shown text: printable ASCII but the quote and the backslash,
// so a string of them needs no escape. A number is written as digits from
// kTextEnds on (bijective base kTextCarries, most significant first), then
// one digit below kTextEnds.
constexpr std::string_view kTextDigits =
    "!#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr std::uint32_t kTextEnds = 64;
constexpr std::uint32_t kTextCarries = static_cast<std::uint32_t>(kTextDigits.size()) - kTextEnds;

void appendTextNumber(std::string& text, std::uint32_t n) {
    char carries[8];
    int count = 0;
    for (std::uint32_t high = n / kTextEnds; high > 0; high = (high - 1) / kTextCarries) {
        carries[count++] = kTextDigits[kTextEnds + (high - 1) % kTextCarries];
    }
    while (count > 0) {
        text.push_back(carries[--count]);
    }
    text.push_back(kTextDigits[n % kTextEnds]);
}

// The characters of the shown texts, the most frequent first, and each
// code unit's place among them.
class TextTable {
  public:
    explicit TextTable(const std::vector<const std::u16string*>& texts) : m_numbers(0x10000) {
        std::vector<std::uint32_t> counts(0x10000);
        for (const std::u16string* text : texts) {
            for (const char16_t unit : *text) {
                if (counts[unit]++ == 0) {
                    m_units.push_back(unit);
                }
            }
        }
        std::sort(m_units.begin(), m_units.end(), [&](char16_t a, char16_t b) {
            return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
        });
        for (std::uint32_t place = 0; place < m_units.size(); ++place) {
            std::string digits;
            appendTextNumber(digits, place);
            Number& number = m_numbers[m_units[place]];
            std::copy(digits.begin(), digits.end(), number.digits.begin());
            number.length = static_cast<std::uint8_t>(digits.size());
        }
    }

    void appendUnits(std::string& text) const {
        text.push_back('"');
        for (const char16_t unit : m_units) {
            appendJsUnit(text, unit);
        }
        text.push_back('"');
    }

    void appendText(std::string& text, const std::u16string& units) const {
        text.push_back('"');
        for (const char16_t unit : units) {
            const Number& number = m_numbers[unit];
            text.append(number.digits.data(), number.length);
        }
        text.push_back('"');
    }

  private:
    // A place's digits, made once: the texts repeat their characters.
    struct Number {
        std::array<char, 4> digits;  // enough for the places of 0x10000 units
        std::uint8_t length;
    };

    std::vector<char16_t> m_units;
    std::vector<Number> m_numbers;  // per code unit, its place's
};

std::uint64_t hashed(std::uint32_t key) noexcept {
    return (key * 0x9E3779B97F4A7C15ULL) >> 20;
}

}  // namespace

std::uint32_t SearchIndex::readPage(std::string_view html) {
    m_pageStarts.push_back(static_cast<std::uint32_t>(m_entries.size()));
    const PageText text = readPageText(html, *this, kExcerptLength);
    m_read.push_back({utf16(text.title), utf16(text.excerpt)});
    // Each run costs a pass over the terms: with many terms, longer runs.
    if (m_entries.size() >= std::max(m_runEntries, 4 * m_names.size())) {
        turnAroundPages();
    }
    return static_cast<std::uint32_t>(m_read.size() - 1);
}

void SearchIndex::listPage(std::uint32_t read, std::string address, std::string title) {
    const ReadPage& page = m_read.at(read);  // a number never read is refused here
    m_listed.push_back({read, std::move(address), title.empty() ? page.title : utf16(title)});
}

// Notes a term on the page being read into the entries since the last run
// (their first place among all entries is before, the page's is
// pageStart); size is their count, returned as it is after. Whether a term
// is new on the page is as likely as not, so its entry is placed without a
// branch: a new term's entry is written at the end and kept, a repeat's is
// written there too and left for the next term to overwrite, so entries
// has room for one more.
std::uint32_t SearchIndex::noteTerm(Term& term, std::uint32_t* entries, std::uint32_t size,
                                    std::uint32_t before, std::uint32_t pageStart) noexcept {
    const bool repeat = term.entryAfter > pageStart;
    const std::uint32_t at = repeat ? term.entryAfter - 1 - before : size;
    entries[size] = term.id << 1;
    entries[at] |= static_cast<std::uint32_t>(repeat);
    term.entryAfter = before + at + 1;
    term.pages += static_cast<std::uint32_t>(!repeat);
    return size + static_cast<std::uint32_t>(!repeat);
}

// Each pair's slot is fetched some pairs ahead: the table is larger than the
// caches, and waiting on each slot in turn took most of the reading.
void SearchIndex::pairs(std::span<const std::uint32_t> keys) {
    constexpr std::size_t kAhead = 8;
    const std::uint32_t pageStart = m_entriesBefore + m_pageStarts.back();
    auto size = static_cast<std::uint32_t>(m_entries.size());
    m_entries.resize(size + keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i + kAhead < keys.size()) {
            const std::size_t mask = m_pairSlots.size() - 1;
            __builtin_prefetch(&m_pairSlots[hashed(keys[i + kAhead]) & mask]);
        }
        size = noteTerm(pairTerm(keys[i]), m_entries.data(), size, m_entriesBefore, pageStart);
    }
    m_entries.resize(size);
}

void SearchIndex::word(std::string_view utf8) {
    auto at = m_words.find(utf8);
    if (at == m_words.end()) {
        at = m_words.emplace(std::string(utf8), Term{}).first;
        at->second = newTerm({0, &at->first});
    }
    const auto size = static_cast<std::uint32_t>(m_entries.size());
    m_entries.resize(size + 1);
    m_entries.resize(noteTerm(at->second, m_entries.data(), size, m_entriesBefore,
                              m_entriesBefore + m_pageStarts.back()));
}

SearchIndex::Term SearchIndex::newTerm(TermName name) {
    m_names.push_back(name);
    const auto run = static_cast<std::uint32_t>(m_runs.size());
    m_runSpans.push_back({run, run});
    return {static_cast<std::uint32_t>(m_names.size() - 1), 0, 0};
}

SearchIndex::Term& SearchIndex::pairTerm(std::uint32_t key) {
    std::size_t mask = m_pairSlots.size() - 1;
    for (std::size_t slot = hashed(key) & mask;; slot = (slot + 1) & mask) {
        PairSlot& entry = m_pairSlots[slot];
        if (entry.key == key) {
            return entry.term;
        }
        if (entry.key == 0) {
            entry = {key, newTerm({key, nullptr})};
            if (++m_pairCount * 2 <= m_pairSlots.size()) {
                return entry.term;
            }
            growPairSlots();
            mask = m_pairSlots.size() - 1;
            for (slot = hashed(key) & mask; m_pairSlots[slot].key != key;
                 slot = (slot + 1) & mask) {
            }
            return m_pairSlots[slot].term;
        }
    }
}

void SearchIndex::growPairSlots() {
    std::vector<PairSlot> old(m_pairSlots.size() * 2);
    old.swap(m_pairSlots);
    const std::size_t mask = m_pairSlots.size() - 1;
    for (const PairSlot& entry : old) {
        if (entry.key != 0) {
            std::size_t slot = hashed(entry.key) & mask;
            while (m_pairSlots[slot].key != 0) {
                slot = (slot + 1) & mask;
            }
            m_pairSlots[slot] = entry;
        }
    }
}

bool SearchIndex::writtenBefore(std::uint32_t term, std::uint32_t other) const {
    const TermName& a = m_names[term];
    const TermName& b = m_names[other];
    if ((a.word == nullptr) != (b.word == nullptr)) {
        return a.word != nullptr;
    }
    return a.word != nullptr ? *a.word < *b.word : a.key < b.key;
}

// The terms of the runs in order, with those made since placed among them.
std::vector<std::uint32_t> SearchIndex::writtenOrder() const {
    const auto before = [this](std::uint32_t a, std::uint32_t b) { return writtenBefore(a, b); };
    std::vector<std::uint32_t> made(m_names.size() - m_order.size());
    std::iota(made.begin(), made.end(), static_cast<std::uint32_t>(m_order.size()));
    std::sort(made.begin(), made.end(), before);
    std::vector<std::uint32_t> order(m_names.size());
    std::merge(m_order.begin(), m_order.end(), made.begin(), made.end(), order.begin(), before);
    return order;
}

// Per term, its place in the order.
std::vector<std::uint32_t> SearchIndex::placesIn(const std::vector<std::uint32_t>& order) {
    std::vector<std::uint32_t> place(order.size());
    for (std::uint32_t at = 0; at < order.size(); ++at) {
        place[order[at]] = at;
    }
    return place;
}

// A counting sort of the entries since the last run by their term's place.
SearchIndex::Run SearchIndex::turnAround(const std::vector<std::uint32_t>& order,
                                         const std::vector<std::uint32_t>& place) const {
    std::vector<std::uint32_t> next(order.size() + 1);
    for (const std::uint32_t entry : m_entries) {
        ++next[place[entry >> 1] + 1];
    }
    Run run;
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (next[at + 1] != 0) {
            run.terms.push_back(order[at]);
            run.ends.push_back(next[at] + next[at + 1]);
        }
        next[at + 1] += next[at];
    }
    run.pages.resize(m_entries.size());
    for (std::size_t page = 0; page < m_pageStarts.size(); ++page) {
        const std::size_t end =
            page + 1 < m_pageStarts.size() ? m_pageStarts[page + 1] : m_entries.size();
        const auto number = static_cast<std::uint32_t>(m_firstPage + page);
        for (std::size_t i = m_pageStarts[page]; i < end; ++i) {
            run.pages[next[place[m_entries[i] >> 1]]++] = (number << 1) | (m_entries[i] & 1U);
        }
    }
    return run;
}

void SearchIndex::turnAroundPages() {
    m_order = writtenOrder();
    m_runs.push_back(turnAround(m_order, placesIn(m_order)));
    for (const std::uint32_t term : m_runs.back().terms) {
        m_runSpans[term].last = static_cast<std::uint32_t>(m_runs.size() - 1);
    }
    m_entriesBefore += static_cast<std::uint32_t>(m_entries.size());
    m_firstPage = static_cast<std::uint32_t>(m_read.size());
    m_entries.clear();
    m_pageStarts.clear();
}

// Each term's pages gathered from the runs, renumbered as listed (the pages
// left unlisted dropped), one term after the other in the order written.
// Listed in the order read, as the pages usually are, they come out in
// order; else each term's list is sorted.
class SearchIndex::ListedTerms {
  public:
    explicit ListedTerms(const SearchIndex& index)
        : m_order(index.writtenOrder()),
          m_place(placesIn(m_order)),
          m_last(index.turnAround(m_order, m_place)),
          m_runSpans(index.m_runSpans),
          m_listedAs(index.m_read.size(), kUnlisted) {
        for (const Run& run : index.m_runs) {
            m_runs.push_back(&run);
        }
        m_runs.push_back(&m_last);
        for (const std::uint32_t term : m_last.terms) {
            m_runSpans[term].last = static_cast<std::uint32_t>(m_runs.size() - 1);
        }
        const std::vector<ListedPage>& listed = index.m_listed;
        for (std::uint32_t page = 0; page < listed.size(); ++page) {
            const std::uint32_t read = listed[page].read;
            if (m_listedAs[read] != kUnlisted) {
                throw std::logic_error("a page listed twice in the search index");
            }
            m_inOrder = m_inOrder && (page == 0 || read > listed[page - 1].read);
            m_listedAs[read] = page;
        }
        m_asRead = m_inOrder && listed.size() == index.m_read.size();
    }

    // Every term, in the order written.
    const std::vector<std::uint32_t>& order() const noexcept { return m_order; }

    // The terms from a place in the order on, one after the other.
    class Walk {
      public:
        Walk(const ListedTerms& terms, std::size_t from) : m_terms(terms), m_next(from) {
            for (const Run* run : terms.m_runs) {
                m_at.push_back(static_cast<std::size_t>(
                    std::lower_bound(run->terms.begin(), run->terms.end(), from,
                                     [&](std::uint32_t term, std::size_t place) {
                                         return terms.m_place[term] < place;
                                     }) -
                    run->terms.begin()));
            }
        }

        // The next term's pages: the pieces of the runs when every page is
        // listed as read, else gathered into pages. No pieces for a term
        // only on pages left unlisted.
        void next(std::vector<std::uint32_t>& pages, std::vector<Piece>& pieces) {
            const std::uint32_t term = m_terms.m_order[m_next++];
            pages.clear();
            pieces.clear();
            const RunSpan runs = m_terms.m_runSpans[term];
            for (std::size_t r = runs.first; r <= runs.last; ++r) {
                const Run& run = *m_terms.m_runs[r];
                std::size_t& at = m_at[r];
                if (at < run.terms.size() && run.terms[at] == term) {
                    const std::uint32_t begin = at == 0 ? 0 : run.ends[at - 1];
                    const auto piece = Piece(run.pages).subspan(begin, run.ends[at] - begin);
                    if (m_terms.m_asRead) {
                        pieces.push_back(piece);
                    } else {
                        m_terms.addListed(piece, pages);
                    }
                    ++at;
                }
            }
            if (!m_terms.m_asRead && !pages.empty()) {
                if (!m_terms.m_inOrder) {
                    std::sort(pages.begin(), pages.end());
                }
                pieces.emplace_back(pages);
            }
        }

      private:
        const ListedTerms& m_terms;
        std::size_t m_next;
        std::vector<std::size_t> m_at;  // per run, its next term
    };

  private:
    static constexpr std::uint32_t kUnlisted = std::numeric_limits<std::uint32_t>::max();

    void addListed(Piece read, std::vector<std::uint32_t>& pages) const {
        for (const std::uint32_t entry : read) {
            const std::uint32_t page = m_listedAs[entry >> 1];
            if (page != kUnlisted) {
                pages.push_back((page << 1) | (entry & 1U));
            }
        }
    }

    std::vector<std::uint32_t> m_order;
    std::vector<std::uint32_t> m_place;  // per term, in m_order
    Run m_last;
    std::vector<RunSpan> m_runSpans;  // with the last run
    std::vector<const Run*> m_runs;
    std::vector<std::uint32_t> m_listedAs;  // per page read
    bool m_inOrder = true;
    bool m_asRead = false;  // every page listed, in the order read
};

// The parts are made on two threads: the pages and the words on this one,
// the pairs in pieces of about even work, each thread taking the next piece
// as it finishes. Written in order once all are made.
void SearchIndex::write(PageOutput& out) const {
    const ListedTerms terms(*this);
    const std::vector<std::size_t> groups = pairGroups(terms);
    const std::vector<std::size_t> pieces = pairPieces(terms, groups);
    std::vector<PairText> pairTexts(pieces.size() - 1);
    std::atomic<std::size_t> nextPiece = 0;
    const auto makePairs = [&] {
        for (std::size_t piece; (piece = nextPiece++) < pairTexts.size();) {
            pairTexts[piece] = pairsPart(terms, groups, pieces[piece], pieces[piece + 1]);
        }
    };
    std::string pages;
    std::string words;
    std::exception_ptr failure;
    {
        const std::jthread helper([&] {
            try {
                makePairs();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        pages = pagesPart();
        words = wordsPart(terms);
        makePairs();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    out.line("var corvinelSearchIndex = {");
    out.write(pages);
    out.write(words);
    // Each character's string comes with a separator before it, which the
    // first one goes without.
    const auto writeStrings = [&](std::string PairText::*strings) {
        std::string_view separator = kPairSeparator;
        for (const PairText& text : pairTexts) {
            std::string_view part = text.*strings;
            if (!part.empty()) {
                part.remove_prefix(separator.size());
                separator = {};
            }
            out.write(part);
        }
    };
    out.write("\"pairs\": {");
    writeStrings(&PairText::pairs);
    out.line("},");
    out.write("\"singles\": {");
    writeStrings(&PairText::singles);
    out.line("}");
    out.line("};");
}

// The characters of titles and excerpts once, then per page its address and
// its title and excerpt as places among those characters.
std::string SearchIndex::pagesPart() const {
    std::vector<const std::u16string*> texts;
    for (const ListedPage& page : m_listed) {
        texts.push_back(&page.title);
        texts.push_back(&m_read[page.read].excerpt);
    }
    const TextTable table(texts);
    std::string text = "\"characters\": ";
    table.appendUnits(text);
    text += ",\r\n\"pages\": [\r\n";
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const ListedPage& page = m_listed[i];
        text.push_back('[');
        appendJsString(text, page.address);
        text.push_back(',');
        table.appendText(text, page.title);
        text.push_back(',');
        table.appendText(text, m_read[page.read].excerpt);
        text += i + 1 < m_listed.size() ? "],\r\n" : "]\r\n";
    }
    text += "],\r\n";
    return text;
}

// Sorted as the script compares strings: UTF-8 byte order is code point
// order, which is UTF-16 order for these characters of the first plane.
// A word only on pages left unlisted is left out.
std::string SearchIndex::wordsPart(const ListedTerms& terms) const {
    std::string names;
    std::string lists;
    std::vector<std::uint32_t> pages;
    std::vector<Piece> pieces;
    Bits bits;
    ListedTerms::Walk walk(terms, 0);
    for (std::size_t at = 0; at < m_words.size(); ++at) {
        walk.next(pages, pieces);
        if (pieces.empty()) {
            continue;
        }
        names += names.empty() ? "" : ",";
        appendJsString(names, *m_names[terms.order()[at]].word);
        lists += lists.empty() ? "\"" : ",\"";
        bits.clear();
        PostingList(pieces).write(bits);
        bits.appendBase64(lists);
        lists.push_back('"');
    }
    return "\"words\": [" + names + "],\r\n\"wordPages\": [" + lists + "],\r\n";
}

// Where each first character's pairs start in the order (they follow the
// words, by their key), and the order's end.
std::vector<std::size_t> SearchIndex::pairGroups(const ListedTerms& terms) const {
    const std::vector<std::uint32_t>& order = terms.order();
    std::vector<std::size_t> groups;
    for (std::size_t at = m_words.size(); at < order.size(); ++at) {
        if (at == m_words.size() ||
            (m_names[order[at]].key >> 16) != (m_names[order[at - 1]].key >> 16)) {
            groups.push_back(at);
        }
    }
    groups.push_back(order.size());
    return groups;
}

// The groups split into pieces of about even work, by the pages read of
// their pairs: where each piece starts, and the end.
std::vector<std::size_t> SearchIndex::pairPieces(const ListedTerms& terms,
                                                 const std::vector<std::size_t>& groups) const {
    constexpr std::size_t kPieces = 64;
    std::vector<std::uint32_t> pagesRead(m_names.size());
    std::size_t total = 0;
    for (const PairSlot& slot : m_pairSlots) {
        if (slot.key != 0) {
            pagesRead[slot.term.id] = slot.term.pages;
            total += slot.term.pages;
        }
    }
    std::vector<std::size_t> pieces = {0};
    std::size_t work = 0;
    for (std::size_t group = 0; group + 1 < groups.size(); ++group) {
        for (std::size_t at = groups[group]; at < groups[group + 1]; ++at) {
            work += pagesRead[terms.order()[at]];
        }
        if (work * kPieces >= total * pieces.size() && group + 2 < groups.size()) {
            pieces.push_back(group + 1);
        }
    }
    pieces.push_back(groups.size() - 1);
    return pieces;
}

// "pairs": per first character a string: the count of its pairs; per pair
// the gap to its second character (0 for a run's end; the first from -1)
// and the length in bits of its pages; then the pages of each pair.
// "singles": the pages of each character that starts many pairs.
// A pair only on pages left unlisted is left out.
SearchIndex::PairText SearchIndex::pairsPart(const ListedTerms& terms,
                                             const std::vector<std::size_t>& groups,
                                             std::size_t fromGroup, std::size_t toGroup) const {
    const auto keyAt = [&](std::size_t at) { return m_names[terms.order()[at]].key; };
    PairText text;
    std::vector<std::uint8_t> levels(m_listed.size());  // 1 once, 2 again
    std::vector<std::uint32_t> pages;
    std::vector<Piece> pieces;
    std::vector<std::uint32_t> single;
    Bits header;
    Bits lists;
    Bits pairCodes;
    ListedTerms::Walk walk(terms, groups[fromGroup]);
    for (std::size_t g = fromGroup; g < toGroup; ++g) {
        const auto first = static_cast<char16_t>(keyAt(groups[g]) >> 16);
        // Its own list is only for a character of many pairs.
        const bool manyPairs = groups[g + 1] - groups[g] >= kSingleFromPairs;
        lists.clear();
        pairCodes.clear();
        std::uint32_t count = 0;
        std::int64_t previous = -1;
        for (std::size_t at = groups[g]; at < groups[g + 1]; ++at) {
            walk.next(pages, pieces);
            if (pieces.empty()) {
                continue;
            }
            const std::uint32_t second = keyAt(at) & 0xFFFF;
            const std::size_t before = lists.size();
            PostingList(pieces).write(lists);
            pairCodes.gamma(static_cast<std::uint32_t>(second - previous));
            pairCodes.gamma(static_cast<std::uint32_t>(lists.size() - before));
            previous = second;
            ++count;
            for (const Piece piece : manyPairs ? pieces : std::span<const Piece>()) {
                for (const std::uint32_t page : piece) {
                    std::uint8_t& level = levels[page >> 1];
                    level = static_cast<std::uint8_t>(std::min(2U, level + 1U + (page & 1U)));
                }
            }
        }
        if (count == 0) {
            continue;
        }
        header.clear();
        header.gamma(count);
        header.append(pairCodes);
        header.append(lists);
        text.pairs += kPairSeparator;
        text.pairs += '"';
        appendEscapedUnit(text.pairs, first);  // a paired character is never ASCII
        text.pairs += "\":\"";
        header.appendBase64(text.pairs);
        text.pairs.push_back('"');

        if (!manyPairs) {
            continue;
        }
        single.clear();
        for (std::uint32_t page = 0; page < levels.size(); ++page) {
            if (levels[page] > 0) {
                single.push_back((page << 1) | (levels[page] - 1U));
                levels[page] = 0;
            }
        }
        if (count >= kSingleFromPairs) {
            text.singles += kPairSeparator;
            text.singles += '"';
            appendEscapedUnit(text.singles, first);
            text.singles += "\":\"";
            header.clear();
            const Piece whole(single);
            PostingList({&whole, 1}).write(header);
            header.appendBase64(text.singles);
            text.singles.push_back('"');
        }
    }
    return text;
}

}  // namespace corvinel::translator
