#include "translator/search_index.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <limits>
#include <thread>
#include <utility>

namespace corvinel::translator {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint32_t kNoEntry = std::numeric_limits<std::uint32_t>::max();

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

// A list of pages (page << 1 | the bit of a repeat), as the search page
// reads it: its count, the Rice parameter + 1, then each page as the gap
// from the one before (the first from -1) and its bit.
class PostingList {
  public:
    PostingList(const std::uint32_t* begin, const std::uint32_t* end) : m_begin(begin), m_end(end) {
        const auto count = static_cast<std::uint32_t>(end - begin);
        const std::uint32_t meanGap = ((end[-1] >> 1) + 1) / count;
        m_k = std::max(0, static_cast<int>(std::bit_width(meanGap)) - 1);
    }

    void write(Bits& bits) const {
        bits.gamma(static_cast<std::uint32_t>(m_end - m_begin));
        bits.gamma(static_cast<std::uint32_t>(m_k + 1));
        std::int64_t previous = -1;
        const std::uint32_t lowMask = (1U << m_k) - 1;
        for (const std::uint32_t* at = m_begin; at != m_end; ++at) {
            const std::uint32_t page = *at >> 1;
            const auto gap = static_cast<std::uint32_t>(page - previous);
            const std::uint32_t ones = (gap - 1) >> m_k;
            if (ones + static_cast<std::uint32_t>(m_k) + 2 <= 32) {
                // The Rice code and the bit in one go: most gaps are short.
                const std::uint32_t code =
                    ((((1U << ones) - 1) << (m_k + 2))) | (((gap - 1) & lowMask) << 1) | (*at & 1U);
                bits.number(code, static_cast<int>(ones) + m_k + 2);
            } else {
                bits.rice(gap, m_k);
                bits.number(*at & 1U, 1);
            }
            previous = page;
        }
    }

  private:
    const std::uint32_t* m_begin;
    const std::uint32_t* m_end;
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

void writeEscapedUnit(PageOutput& out, std::uint32_t unit) {
    std::string escaped;
    appendEscapedUnit(escaped, unit);
    out.write(escaped);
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

// A JavaScript string literal of UTF-8 text, in ASCII.
void writeJsString(PageOutput& out, std::string_view utf8) {
    out.write("\"");
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c == '"' || c == '\\') {
            const char escaped[] = {'\\', static_cast<char>(c)};
            out.write(std::string_view(escaped, 2));
        } else if (c >= 0x20 && c < 0x7F) {
            const char plain = static_cast<char>(c);
            out.write(std::string_view(&plain, 1));
        } else if (c > 0xFFFF) {
            writeEscapedUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            writeEscapedUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            writeEscapedUnit(out, c);
        }
    }
    out.write("\"");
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
    explicit TextTable(const std::vector<const std::u16string*>& texts) : m_place(0x10000) {
        std::vector<std::uint32_t> counts(0x10000);
        for (const std::u16string* text : texts) {
            for (const char16_t unit : *text) {
                ++counts[unit];
            }
        }
        for (std::uint32_t unit = 0; unit < counts.size(); ++unit) {
            if (counts[unit] > 0) {
                m_units.push_back(static_cast<char16_t>(unit));
            }
        }
        std::stable_sort(m_units.begin(), m_units.end(),
                         [&](char16_t a, char16_t b) { return counts[a] > counts[b]; });
        for (std::uint32_t i = 0; i < m_units.size(); ++i) {
            m_place[m_units[i]] = i;
        }
    }

    void writeUnits(PageOutput& out) const {
        out.write("\"");
        for (const char16_t unit : m_units) {
            if (unit == '"' || unit == '\\') {
                const char escaped[] = {'\\', static_cast<char>(unit)};
                out.write(std::string_view(escaped, 2));
            } else if (unit >= 0x20 && unit < 0x7F) {
                const char plain = static_cast<char>(unit);
                out.write(std::string_view(&plain, 1));
            } else {
                writeEscapedUnit(out, unit);
            }
        }
        out.write("\"");
    }

    void writeText(PageOutput& out, const std::u16string& text) const {
        std::string digits = "\"";
        for (const char16_t unit : text) {
            appendTextNumber(digits, m_place[unit]);
        }
        digits.push_back('"');
        out.write(digits);
    }

  private:
    std::vector<char16_t> m_units;
    std::vector<std::uint32_t> m_place;
};

std::uint64_t hashed(std::uint32_t key) noexcept {
    return (key * 0x9E3779B97F4A7C15ULL) >> 20;
}

}  // namespace

std::uint32_t SearchIndex::readPage(std::string_view html) {
    m_pagePairs.clear();  // a page given up on leaves none behind
    m_pageStarts.push_back(static_cast<std::uint32_t>(m_entries.size()));
    const PageText text = readPageText(html, *this, kExcerptLength);
    addPagePairs();
    m_read.push_back({utf16(text.title), utf16(text.excerpt)});
    return static_cast<std::uint32_t>(m_read.size() - 1);
}

void SearchIndex::listPage(std::uint32_t read, std::string address, std::string title) {
    m_listed.push_back(
        {read, std::move(address), title.empty() ? m_read.at(read).title : utf16(title)});
}

void SearchIndex::pair(char16_t first, char16_t second) {
    m_pagePairs.push_back((std::uint32_t{first} << 16) | second);
}

// A page's pairs looked up together, each slot fetched some pairs ahead:
// the table is larger than the caches, and waiting on each slot in turn
// took most of the reading.
void SearchIndex::addPagePairs() {
    constexpr std::size_t kAhead = 8;
    const std::size_t count = m_pagePairs.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const std::size_t mask = m_pairSlots.size() - 1;
            __builtin_prefetch(&m_pairSlots[hashed(m_pagePairs[i + kAhead]) & mask]);
        }
        addEntry(pairTerm(m_pagePairs[i]));
    }
    m_pagePairs.clear();
}

void SearchIndex::word(std::string_view utf8) {
    auto at = m_words.find(utf8);
    if (at == m_words.end()) {
        at = m_words.emplace(std::string(utf8), newTerm()).first;
    }
    addEntry(at->second);
}

void SearchIndex::addEntry(Term& term) {
    if (term.lastEntry != kNoEntry && term.lastEntry >= m_pageStarts.back()) {
        m_entries[term.lastEntry] |= 1U;
    } else {
        term.lastEntry = static_cast<std::uint32_t>(m_entries.size());
        ++term.pages;
        m_entries.push_back(term.id << 1);
    }
}

SearchIndex::Term SearchIndex::newTerm() {
    return {m_termCount++, kNoEntry, 0};
}

SearchIndex::Term& SearchIndex::pairTerm(std::uint32_t key) {
    std::size_t mask = m_pairSlots.size() - 1;
    for (std::size_t slot = hashed(key) & mask;; slot = (slot + 1) & mask) {
        PairSlot& entry = m_pairSlots[slot];
        if (entry.key == key) {
            return entry.term;
        }
        if (entry.key == 0) {
            entry = {key, newTerm()};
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

// One scatter over the flat entries, the listed pages in turn: each term's
// pages come out in the listed order. When every page read is listed once,
// the counts kept while reading place the lists; otherwise a counting pass.
std::vector<std::uint32_t> SearchIndex::postings(std::vector<std::uint32_t>& starts) const {
    const auto entriesOf = [&](std::uint32_t read) {
        const std::size_t end =
            read + 1 < m_pageStarts.size() ? m_pageStarts[read + 1] : m_entries.size();
        return std::pair<std::size_t, std::size_t>(m_pageStarts[read], end);
    };
    std::vector<bool> listed(m_read.size());
    bool eachOnce = m_listed.size() == m_read.size();
    for (const ListedPage& page : m_listed) {
        eachOnce = eachOnce && !listed[page.read];
        listed[page.read] = true;
    }
    starts.assign(std::size_t{m_termCount} + 1, 0);
    if (eachOnce) {
        for (const auto& [word, term] : m_words) {
            starts[term.id + 1] = term.pages;
        }
        for (const PairSlot& slot : m_pairSlots) {
            if (slot.key != 0) {
                starts[slot.term.id + 1] = slot.term.pages;
            }
        }
    } else {
        for (const ListedPage& page : m_listed) {
            const auto [begin, end] = entriesOf(page.read);
            for (std::size_t i = begin; i < end; ++i) {
                ++starts[(m_entries[i] >> 1) + 1];
            }
        }
    }
    for (std::size_t term = 1; term < starts.size(); ++term) {
        starts[term] += starts[term - 1];
    }
    // Two threads scatter: the first the early pages, the second the rest
    // once it has counted where the early pages end each list. Their places
    // never meet.
    std::vector<std::uint32_t> pages(starts.back());
    const auto scatter = [&](std::uint32_t fromPage, std::uint32_t toPage,
                             std::vector<std::uint32_t>& next) {
        for (std::uint32_t page = fromPage; page < toPage; ++page) {
            const auto [begin, end] = entriesOf(m_listed[page].read);
            for (std::size_t i = begin; i < end; ++i) {
                pages[next[m_entries[i] >> 1]++] = (page << 1) | (m_entries[i] & 1U);
            }
        }
    };
    // Counting costs about half a scatter: split so both take alike.
    const auto split = static_cast<std::uint32_t>(m_listed.size() * 2 / 5);
    std::exception_ptr failure;
    {
        const std::jthread later([&] {
            try {
                std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
                for (std::uint32_t page = 0; page < split; ++page) {
                    const auto [begin, end] = entriesOf(m_listed[page].read);
                    for (std::size_t i = begin; i < end; ++i) {
                        ++next[m_entries[i] >> 1];
                    }
                }
                scatter(split, static_cast<std::uint32_t>(m_listed.size()), next);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        scatter(0, split, next);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return pages;
}

void SearchIndex::write(PageOutput& out) const {
    std::vector<std::uint32_t> starts;
    const std::vector<std::uint32_t> pages = postings(starts);
    out.line("var corvinelSearchIndex = {");
    writePages(out);
    writeWords(out, pages, starts);
    writePairs(out, pages, starts);
    out.line("};");
}

// The characters of titles and excerpts once, then per page its address and
// its title and excerpt as places among those characters.
void SearchIndex::writePages(PageOutput& out) const {
    std::vector<const std::u16string*> texts;
    for (const ListedPage& page : m_listed) {
        texts.push_back(&page.title);
        texts.push_back(&m_read[page.read].excerpt);
    }
    const TextTable table(texts);
    out.write("\"characters\": ");
    table.writeUnits(out);
    out.line(",");
    out.line("\"pages\": [");
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const ListedPage& page = m_listed[i];
        out.write("[");
        writeJsString(out, page.address);
        out.write(",");
        table.writeText(out, page.title);
        out.write(",");
        table.writeText(out, m_read[page.read].excerpt);
        out.line(i + 1 < m_listed.size() ? "]," : "]");
    }
    out.line("],");
}

// Sorted as the script compares strings: UTF-8 byte order is code point
// order, which is UTF-16 order for these characters of the first plane.
void SearchIndex::writeWords(PageOutput& out, const std::vector<std::uint32_t>& postings,
                             const std::vector<std::uint32_t>& starts) const {
    std::vector<std::pair<std::string_view, std::uint32_t>> words;
    for (const auto& [word, term] : m_words) {
        if (starts[term.id] != starts[term.id + 1]) {  // only on pages left unlisted
            words.emplace_back(word, term.id);
        }
    }
    std::sort(words.begin(), words.end());
    out.write("\"words\": [");
    for (std::size_t i = 0; i < words.size(); ++i) {
        out.write(i == 0 ? "" : ",");
        writeJsString(out, words[i].first);
    }
    out.line("],");
    out.write("\"wordPages\": [");
    std::string text;
    Bits bits;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint32_t term = words[i].second;
        text = i == 0 ? "\"" : ",\"";
        bits.clear();
        PostingList(postings.data() + starts[term], postings.data() + starts[term + 1]).write(bits);
        bits.appendBase64(text);
        text.push_back('"');
        out.write(text);
    }
    out.line("],");
}

// "pairs": one string per first character: the count of its pairs; per pair
// the gap to its second character (0 for a run's end; the first from -1)
// and the length in bits of its pages; then the pages of each pair.
// "singles": the pages of each character that starts many pairs.
// The characters' strings are made on two threads, each half of the pages,
// and written in order.
void SearchIndex::writePairs(PageOutput& out, const std::vector<std::uint32_t>& postings,
                             const std::vector<std::uint32_t>& starts) const {
    std::vector<std::uint64_t> entries;  // key << 32 | term
    entries.reserve(m_pairCount);
    for (const PairSlot& slot : m_pairSlots) {
        const std::uint32_t term = slot.term.id;
        if (slot.key != 0 && starts[term] != starts[term + 1]) {
            entries.push_back((std::uint64_t{slot.key} << 32) | term);
        }
    }
    std::sort(entries.begin(), entries.end());
    std::vector<std::size_t> groups;  // where each first character's pairs start
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i == 0 || (entries[i] >> 48) != (entries[i - 1] >> 48)) {
            groups.push_back(i);
        }
    }
    groups.push_back(entries.size());

    const auto listOf = [&](std::uint64_t entry) {
        const auto term = static_cast<std::uint32_t>(entry);
        return PostingList(postings.data() + starts[term], postings.data() + starts[term + 1]);
    };
    // Each character's strings with a separator before them.
    const auto encodeGroups = [&](std::size_t fromGroup, std::size_t toGroup, std::string& pairs,
                                  std::string& singles) {
        std::vector<std::uint8_t> levels(m_listed.size());  // 1 once, 2 again
        std::vector<std::uint32_t> single;
        Bits header;
        Bits lists;
        for (std::size_t g = fromGroup; g < toGroup; ++g) {
            const std::size_t group = groups[g];
            const std::size_t end = groups[g + 1];
            const auto first = static_cast<std::uint32_t>(entries[group] >> 48);
            header.clear();
            lists.clear();
            header.gamma(static_cast<std::uint32_t>(end - group));
            std::int64_t previous = -1;
            for (std::size_t i = group; i < end; ++i) {
                const auto second = static_cast<std::uint32_t>((entries[i] >> 32) & 0xFFFF);
                const std::size_t before = lists.size();
                listOf(entries[i]).write(lists);
                header.gamma(static_cast<std::uint32_t>(second - previous));
                header.gamma(static_cast<std::uint32_t>(lists.size() - before));
                previous = second;
            }
            header.append(lists);
            pairs += ",\r\n\"";
            appendEscapedUnit(pairs, first);  // a paired character is never ASCII
            pairs += "\":\"";
            header.appendBase64(pairs);
            pairs.push_back('"');

            if (end - group >= kSingleFromPairs) {
                for (std::size_t i = group; i < end; ++i) {
                    const auto term = static_cast<std::uint32_t>(entries[i]);
                    for (std::uint32_t at = starts[term]; at < starts[term + 1]; ++at) {
                        std::uint8_t& level = levels[postings[at] >> 1];
                        level = level > 0 || (postings[at] & 1U) != 0 ? 2 : 1;
                    }
                }
                single.clear();
                for (std::uint32_t page = 0; page < levels.size(); ++page) {
                    if (levels[page] > 0) {
                        single.push_back((page << 1) | (levels[page] - 1U));
                        levels[page] = 0;
                    }
                }
                singles += ",\r\n\"";
                appendEscapedUnit(singles, first);
                singles += "\":\"";
                header.clear();
                PostingList(single.data(), single.data() + single.size()).write(header);
                header.appendBase64(singles);
                singles.push_back('"');
            }
        }
    };

    const std::size_t groupCount = groups.size() - 1;
    // Split where half the pages of the pairs' lists are behind.
    std::size_t half = 0;
    for (std::size_t pages = 0, i = 0; half < groupCount && pages * 2 < postings.size(); ++half) {
        for (; i < groups[half + 1]; ++i) {
            const auto term = static_cast<std::uint32_t>(entries[i]);
            pages += starts[term + 1] - starts[term];
        }
    }
    std::string pairs;
    std::string singles;
    std::string laterPairs;
    std::string laterSingles;
    std::exception_ptr failure;
    {
        const std::jthread later([&] {
            try {
                encodeGroups(half, groupCount, laterPairs, laterSingles);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        encodeGroups(0, half, pairs, singles);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // The first string goes without its separator.
    pairs += laterPairs;
    singles += laterSingles;
    const std::string_view separator = ",\r\n";
    out.write("\"pairs\": {");
    out.write(std::string_view(pairs).substr(pairs.empty() ? 0 : separator.size()));
    out.line("},");
    out.write("\"singles\": {");
    out.write(std::string_view(singles).substr(singles.empty() ? 0 : separator.size()));
    out.line("}");
}

}  // namespace corvinel::translator
