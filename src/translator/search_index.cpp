#include "translator/search_index.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace corvinel::translator {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint32_t kNoEntry = std::numeric_limits<std::uint32_t>::max();

// A character whose group holds at least this many pairs also gets the list
// of its own pages: a one-character query then reads one list, not all.
constexpr std::size_t kSingleFromPairs = 16;

// Bits written first to last, six to a base64 character, straight into text.
class BitWriter {
  public:
    explicit BitWriter(std::string& text) : m_text(text) {}
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;
    ~BitWriter() {
        if (m_count > 0) {
            m_text.push_back(kBase64[(m_bits << (6 - m_count)) & 63]);
        }
    }

    // width <= 32
    void number(std::uint32_t value, int width) {
        m_bits = (m_bits << width) | value;
        m_count += width;
        while (m_count >= 6) {
            m_count -= 6;
            m_text.push_back(kBase64[(m_bits >> m_count) & 63]);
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

  private:
    std::string& m_text;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

std::uint32_t gammaLength(std::uint32_t n) {
    return 2 * static_cast<std::uint32_t>(std::bit_width(n)) - 1;
}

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

    std::uint32_t bitLength() const {
        std::uint32_t length =
            gammaLength(static_cast<std::uint32_t>(m_end - m_begin)) + gammaLength(m_k + 1);
        std::int64_t previous = -1;
        for (const std::uint32_t* at = m_begin; at != m_end; ++at) {
            const std::uint32_t page = *at >> 1;
            length += ((page - previous - 1) >> m_k) + 2 + static_cast<std::uint32_t>(m_k);
            previous = page;
        }
        return length;
    }

    void write(BitWriter& bits) const {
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
    m_pageStarts.push_back(static_cast<std::uint32_t>(m_entries.size()));
    const PageText text = readPageText(html, *this, kExcerptLength);
    m_read.push_back({utf16(text.title), utf16(text.excerpt)});
    return static_cast<std::uint32_t>(m_read.size() - 1);
}

void SearchIndex::listPage(std::uint32_t read, std::string address, std::string title) {
    m_listed.push_back(
        {read, std::move(address), title.empty() ? m_read.at(read).title : utf16(title)});
}

void SearchIndex::pair(char16_t first, char16_t second) {
    addEntry(pairTerm((std::uint32_t{first} << 16) | second));
}

void SearchIndex::word(std::string_view utf8) {
    auto at = m_words.find(utf8);
    if (at == m_words.end()) {
        at = m_words.emplace(std::string(utf8), newTerm()).first;
    }
    addEntry(at->second);
}

void SearchIndex::addEntry(std::uint32_t term) {
    Term& known = m_terms[term];
    if (known.lastEntry != kNoEntry && known.lastEntry >= m_pageStarts.back()) {
        m_entries[known.lastEntry] |= 1U;
    } else {
        known.lastEntry = static_cast<std::uint32_t>(m_entries.size());
        ++known.pages;
        m_entries.push_back(term << 1);
    }
}

std::uint32_t SearchIndex::newTerm() {
    m_terms.push_back({kNoEntry, 0});
    return static_cast<std::uint32_t>(m_terms.size() - 1);
}

std::uint32_t SearchIndex::pairTerm(std::uint32_t key) {
    const std::size_t mask = m_pairSlots.size() - 1;
    for (std::size_t slot = hashed(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = m_pairSlots[slot];
        if (entry == 0) {
            const std::uint32_t term = newTerm();
            m_pairSlots[slot] = (std::uint64_t{key} << 32) | term;
            if (++m_pairCount * 2 > m_pairSlots.size()) {
                growPairSlots();
            }
            return term;
        }
        if ((entry >> 32) == key) {
            return static_cast<std::uint32_t>(entry);
        }
    }
}

void SearchIndex::growPairSlots() {
    std::vector<std::uint64_t> old(m_pairSlots.size() * 2);
    old.swap(m_pairSlots);
    const std::size_t mask = m_pairSlots.size() - 1;
    for (const std::uint64_t entry : old) {
        if (entry != 0) {
            std::size_t slot = hashed(static_cast<std::uint32_t>(entry >> 32)) & mask;
            while (m_pairSlots[slot] != 0) {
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
    starts.assign(m_terms.size() + 1, 0);
    if (eachOnce) {
        for (std::size_t term = 0; term < m_terms.size(); ++term) {
            starts[term + 1] = m_terms[term].pages;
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
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    std::vector<std::uint32_t> pages(starts.back());
    for (std::uint32_t page = 0; page < m_listed.size(); ++page) {
        const auto [begin, end] = entriesOf(m_listed[page].read);
        for (std::size_t i = begin; i < end; ++i) {
            pages[next[m_entries[i] >> 1]++] = (page << 1) | (m_entries[i] & 1U);
        }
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
        if (starts[term] != starts[term + 1]) {  // only on pages left unlisted
            words.emplace_back(word, term);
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
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint32_t term = words[i].second;
        text = i == 0 ? "\"" : ",\"";
        {
            BitWriter bits(text);
            PostingList(postings.data() + starts[term], postings.data() + starts[term + 1])
                .write(bits);
        }
        text.push_back('"');
        out.write(text);
    }
    out.line("],");
}

// "pairs": one string per first character: the count of its pairs; per pair
// the gap to its second character (0 for a run's end; the first from -1)
// and the length in bits of its pages; then the pages of each pair.
// "singles": the pages of each character that starts many pairs.
void SearchIndex::writePairs(PageOutput& out, const std::vector<std::uint32_t>& postings,
                             const std::vector<std::uint32_t>& starts) const {
    std::vector<std::uint64_t> entries;
    entries.reserve(m_pairCount);
    for (const std::uint64_t entry : m_pairSlots) {
        const auto term = static_cast<std::uint32_t>(entry);
        if (entry != 0 && starts[term] != starts[term + 1]) {
            entries.push_back(entry);
        }
    }
    std::sort(entries.begin(), entries.end());
    const auto listOf = [&](std::uint64_t entry) {
        const auto term = static_cast<std::uint32_t>(entry);
        return PostingList(postings.data() + starts[term], postings.data() + starts[term + 1]);
    };

    std::vector<std::uint8_t> levels(m_listed.size());  // 1 once, 2 again
    std::vector<std::uint32_t> single;
    std::string singles;
    std::string text;
    out.write("\"pairs\": {");
    for (std::size_t group = 0; group < entries.size();) {
        const auto first = static_cast<std::uint32_t>(entries[group] >> 48);
        std::size_t end = group;
        while (end < entries.size() && (entries[end] >> 48) == first) {
            ++end;
        }
        text.clear();
        {
            BitWriter bits(text);
            bits.gamma(static_cast<std::uint32_t>(end - group));
            std::int64_t previous = -1;
            for (std::size_t i = group; i < end; ++i) {
                const auto second = static_cast<std::uint32_t>((entries[i] >> 32) & 0xFFFF);
                bits.gamma(static_cast<std::uint32_t>(second - previous));
                bits.gamma(listOf(entries[i]).bitLength());
                previous = second;
            }
            for (std::size_t i = group; i < end; ++i) {
                listOf(entries[i]).write(bits);
            }
        }
        out.write(group == 0 ? "\"" : ",\r\n\"");
        writeEscapedUnit(out, first);  // a paired character is never ASCII
        out.write("\":\"");
        out.write(text);
        out.write("\"");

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
            singles += singles.empty() ? "\"" : ",\r\n\"";
            appendEscapedUnit(singles, first);
            singles += "\":\"";
            {
                BitWriter bits(singles);
                PostingList(single.data(), single.data() + single.size()).write(bits);
            }
            singles.push_back('"');
        }
        group = end;
    }
    out.line("},");
    out.write("\"singles\": {");
    out.write(singles);
    out.line("}");
}

}  // namespace corvinel::translator
