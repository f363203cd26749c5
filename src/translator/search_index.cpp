#include "translator/search_index.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace corvinel::translator {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bits written first to last, six to a base64 character.
class Bits {
  public:
    void put(bool bit) { m_bits.push_back(bit); }
    void number(std::uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            put(((value >> i) & 1U) != 0);
        }
    }
    // n >= 1: as many zeros as n has bits after its first, then n.
    void gamma(std::uint32_t n) {
        const int width = static_cast<int>(std::bit_width(n));
        for (int i = 1; i < width; ++i) {
            put(false);
        }
        number(n, width);
    }
    // n >= 1 with the parameter k: (n - 1) >> k ones, a zero, k low bits.
    void rice(std::uint32_t n, int k) {
        for (std::uint32_t q = (n - 1) >> k; q > 0; --q) {
            put(true);
        }
        put(false);
        number(n - 1, k);
    }
    void append(const Bits& other) {
        m_bits.insert(m_bits.end(), other.m_bits.begin(), other.m_bits.end());
    }
    std::uint32_t size() const noexcept { return static_cast<std::uint32_t>(m_bits.size()); }

    void writeBase64(PageOutput& out) const {
        std::string text;
        text.reserve(m_bits.size() / 6 + 1);
        for (std::size_t i = 0; i < m_bits.size(); i += 6) {
            unsigned sextet = 0;
            for (std::size_t j = i; j < i + 6; ++j) {
                sextet = (sextet << 1) | (j < m_bits.size() && m_bits[j] ? 1U : 0U);
            }
            text.push_back(kBase64[sextet]);
        }
        out.write(text);
    }

  private:
    std::vector<bool> m_bits;
};

// The pages of one term: their count, the Rice parameter + 1, then each
// page as the gap from the one before (the first from -1) and its bit.
Bits postingBits(const std::vector<std::uint32_t>& postings) {
    Bits bits;
    const auto count = static_cast<std::uint32_t>(postings.size());
    const std::uint32_t meanGap = ((postings.back() >> 1) + 1) / count;
    const int k = std::max(0, static_cast<int>(std::bit_width(meanGap)) - 1);
    bits.gamma(count);
    bits.gamma(static_cast<std::uint32_t>(k + 1));
    std::int64_t previous = -1;
    for (const std::uint32_t posting : postings) {
        const std::uint32_t page = posting >> 1;
        bits.rice(static_cast<std::uint32_t>(page - previous), k);
        bits.put((posting & 1U) != 0);
        previous = page;
    }
    return bits;
}

void writeEscapedUnit(PageOutput& out, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char escaped[] = {'\\',
                            'u',
                            kHex[(unit >> 12) & 0xF],
                            kHex[(unit >> 8) & 0xF],
                            kHex[(unit >> 4) & 0xF],
                            kHex[unit & 0xF]};
    out.write(std::string_view(escaped, sizeof escaped));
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

std::uint64_t hashed(std::uint32_t key) noexcept {
    return (key * 0x9E3779B97F4A7C15ULL) >> 20;
}

}  // namespace

void SearchIndex::addPage(std::string address, std::string title, std::string_view html) {
    m_page = static_cast<std::uint32_t>(m_pages.size());
    PageText text = readPageText(html, *this, kExcerptLength);
    m_pages.push_back({std::move(address), title.empty() ? std::move(text.title) : std::move(title),
                       std::move(text.excerpt)});
}

void SearchIndex::pair(char16_t first, char16_t second) {
    addPosting(pairTerm((std::uint32_t{first} << 16) | second));
}

void SearchIndex::word(std::string_view utf8) {
    const auto [at, added] =
        m_words.try_emplace(std::string(utf8), static_cast<std::uint32_t>(m_postings.size()));
    if (added) {
        m_postings.emplace_back();
    }
    addPosting(at->second);
}

void SearchIndex::addPosting(std::uint32_t term) {
    std::vector<std::uint32_t>& postings = m_postings[term];
    if (!postings.empty() && (postings.back() >> 1) == m_page) {
        postings.back() |= 1U;
    } else {
        postings.push_back(m_page << 1);
    }
}

std::uint32_t SearchIndex::pairTerm(std::uint32_t key) {
    const std::size_t mask = m_pairSlots.size() - 1;
    for (std::size_t slot = hashed(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = m_pairSlots[slot];
        if (entry == 0) {
            const auto term = static_cast<std::uint32_t>(m_postings.size());
            m_postings.emplace_back();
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

void SearchIndex::write(PageOutput& out) const {
    out.line("var corvinelSearchIndex = {");
    writePages(out);
    writeWords(out);
    writePairs(out);
    out.line("};");
}

void SearchIndex::writePages(PageOutput& out) const {
    out.line("\"pages\": [");
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const Page& page = m_pages[i];
        out.write("[");
        writeJsString(out, page.address);
        out.write(",");
        writeJsString(out, page.title);
        out.write(",");
        writeJsString(out, page.excerpt);
        out.line(i + 1 < m_pages.size() ? "]," : "]");
    }
    out.line("],");
}

// Sorted as the script compares strings: UTF-8 byte order is code point
// order, which is UTF-16 order for these characters of the first plane.
void SearchIndex::writeWords(PageOutput& out) const {
    std::vector<std::pair<std::string_view, std::uint32_t>> words(m_words.begin(), m_words.end());
    std::sort(words.begin(), words.end());
    out.write("\"words\": [");
    for (std::size_t i = 0; i < words.size(); ++i) {
        out.write(i == 0 ? "" : ",");
        writeJsString(out, words[i].first);
    }
    out.line("],");
    out.write("\"wordPages\": [");
    for (std::size_t i = 0; i < words.size(); ++i) {
        out.write(i == 0 ? "\"" : ",\"");
        postingBits(m_postings[words[i].second]).writeBase64(out);
        out.write("\"");
    }
    out.line("],");
}

// One string per first character: the count of its pairs; per pair the gap
// to its second character (0 for a run's end; the first from -1) and the
// length in bits of its pages; then the pages of each pair.
void SearchIndex::writePairs(PageOutput& out) const {
    std::vector<std::uint64_t> entries;
    entries.reserve(m_pairCount);
    for (const std::uint64_t entry : m_pairSlots) {
        if (entry != 0) {
            entries.push_back(entry);
        }
    }
    std::sort(entries.begin(), entries.end());
    out.write("\"pairs\": {");
    for (std::size_t group = 0; group < entries.size();) {
        const auto first = static_cast<std::uint32_t>(entries[group] >> 48);
        std::size_t end = group;
        while (end < entries.size() && (entries[end] >> 48) == first) {
            ++end;
        }
        Bits header;
        Bits pages;
        header.gamma(static_cast<std::uint32_t>(end - group));
        std::int64_t previous = -1;
        for (std::size_t i = group; i < end; ++i) {
            const auto second = static_cast<std::uint32_t>((entries[i] >> 32) & 0xFFFF);
            const Bits bits = postingBits(m_postings[static_cast<std::uint32_t>(entries[i])]);
            header.gamma(static_cast<std::uint32_t>(second - previous));
            header.gamma(bits.size());
            pages.append(bits);
            previous = second;
        }
        header.append(pages);
        out.write(group == 0 ? "\"" : ",\r\n\"");
        writeEscapedUnit(out, first);  // a paired character is never ASCII
        out.write("\":\"");
        header.writeBase64(out);
        out.write("\"");
        group = end;
    }
    out.line("}");
}

}  // namespace corvinel::translator
