#include "translator/search_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "markup/character_references.h"
#include "markup/tags.h"
#include "text/sjis.h"

namespace corvinel::translator {

namespace {

// A word longer than this is kept by its start; the search page cuts a
// query word at the same length, so the prefix still finds it.
constexpr std::size_t kMaxWordLength = 32;

constexpr char16_t kVoicedMark = 0x309B;      // ゛, also from half-width ﾞ
constexpr char16_t kSemiVoicedMark = 0x309C;  // ゜, also from half-width ﾟ

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The one code point that a piece of UTF-8 holds whole; 0 otherwise.
char16_t onlyCodePoint(std::string_view utf8) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const auto trail = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    if (utf8.size() == 2 && byte(0) >= 0xC2 && byte(0) < 0xE0 && trail(1)) {
        return static_cast<char16_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
    }
    if (utf8.size() == 3 && byte(0) >= 0xE0 && byte(0) < 0xF0 && trail(1) && trail(2)) {
        return static_cast<char16_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) |
                                     (byte(2) & 0x3F));
    }
    return 0;
}

// The codes of Shift_JIS characters, numbered densely so that the tables
// below stay small enough for the caches: a single byte is its own code; a
// lead byte (60 of them) and its trail (0x40 … 0xFC) follow. A trail outside
// that range is no character: it gets code 0, whose character is 0.
constexpr std::uint32_t kTrails = 0xFD - 0x40;
constexpr std::uint32_t kCodeCount = 0x100 + 60 * kTrails;

std::uint32_t sjisCode(unsigned char lead, unsigned char trail) noexcept {
    const std::uint32_t leadNumber = lead <= 0x9F ? lead - 0x81U : lead - 0xE0U + 31U;
    return trail < 0x40 || trail > 0xFC ? 0 : 0x100 + leadNumber * kTrails + (trail - 0x40U);
}

// The Unicode character of every Shift_JIS code, made once by decoding all
// double-byte codes in one pass: a page of 5 KB then costs table look-ups,
// not a conversion. 0 where a code has no character.
class SjisTable {
  public:
    static const SjisTable& instance() {
        static const SjisTable table;
        return table;
    }
    char16_t operator[](std::uint32_t code) const noexcept { return m_characters[code]; }

  private:
    SjisTable() : m_characters(kCodeCount, 0) {
        for (unsigned byte = 0; byte < 0x80; ++byte) {
            m_characters[byte] = static_cast<char16_t>(byte);
        }
        for (unsigned byte = 0xA1; byte <= 0xDF; ++byte) {
            m_characters[byte] = static_cast<char16_t>(0xFF61 + (byte - 0xA1));
        }
        // Each code on a line of its own: a line feed is never a trail byte,
        // and a code without a character comes back as bytes that are no
        // UTF-8 character.
        std::vector<std::uint32_t> codes;
        std::string all;
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!text::isLeadByte(static_cast<unsigned char>(lead))) {
                continue;
            }
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail != 0x7F) {
                    codes.push_back(sjisCode(static_cast<unsigned char>(lead),
                                             static_cast<unsigned char>(trail)));
                    all += {static_cast<char>(lead), static_cast<char>(trail), '\n'};
                }
            }
        }
        const std::string decoded = text::sjisToUtf8(all);
        std::size_t start = 0;
        for (const std::uint32_t code : codes) {
            const std::size_t end = decoded.find('\n', start);
            m_characters[code] =
                onlyCodePoint(std::string_view(decoded).substr(start, end - start));
            start = end + 1;
        }
    }

    std::vector<char16_t> m_characters;
};

// Half-width katakana U+FF61 … U+FF9F as their full-width forms.
constexpr std::array<char16_t, 63> kFullWidthKana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3,      0x30A5,
    0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2,      0x30A4,
    0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,      0x30B5,
    0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6,      0x30C8,
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,      0x30D8,
    0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6,      0x30E8,
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, kVoicedMark, kSemiVoicedMark};

// Width and case folded; the search page's script folds a query alike.
char16_t foldedCharacter(char16_t c) noexcept {
    if (c >= 0xFF01 && c <= 0xFF5E) {
        c = static_cast<char16_t>(c - 0xFEE0);
    }
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c + 0x20) : c;
    }
    if (c >= 0xFF61 && c <= 0xFF9F) {
        return kFullWidthKana[c - 0xFF61];
    }
    const bool upperLatin1 = c >= 0xC0 && c <= 0xDE && c != 0xD7;
    const bool upperGreek = c >= 0x391 && c <= 0x3A9 && c != 0x3A2;
    const bool upperCyrillic = c >= 0x410 && c <= 0x42F;
    if (upperLatin1 || upperGreek || upperCyrillic) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= 0x400 && c <= 0x40F) {
        return static_cast<char16_t>(c + 0x50);
    }
    return c;
}

bool isWordCharacter(char16_t c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9) ||
           (c >= 0x430 && c <= 0x45F);
}

// Characters of scripts written without spaces between words.
bool isPairedCharacter(char16_t c) noexcept {
    return (c >= 0x3005 && c <= 0x3007) || (c >= 0x3041 && c <= 0x3096) ||
           (c >= 0x309D && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FA) ||
           (c >= 0x30FC && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

// The kana with the voiced (or semi-voiced) mark joined to it; 0 when the
// mark does not join it. Half-width text writes the mark apart.
char16_t withMark(char16_t kana, char16_t mark) noexcept {
    if (mark == kVoicedMark) {
        const bool kaToChi = kana >= 0x30AB && kana <= 0x30C1 && (kana - 0x30AB) % 2 == 0;
        const bool tsuTeTo = kana == 0x30C4 || kana == 0x30C6 || kana == 0x30C8;
        const bool haToHo = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
        if (kaToChi || tsuTeTo || haToHo) {
            return static_cast<char16_t>(kana + 1);
        }
        return kana == 0x30A6 ? char16_t{0x30F4} : char16_t{0};
    }
    const bool haToHo = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
    return haToHo ? static_cast<char16_t>(kana + 2) : char16_t{0};
}

enum class CharacterClass : std::uint8_t { kOther, kWord, kPaired, kMark };

// A character as the terms see it: folded, with its class.
struct TermCharacter {
    char16_t folded;
    CharacterClass kind;
};

// Per Shift_JIS code the folded form of its character and its class, looked
// up once per character: the range tests above cost more than the rest of
// reading a page.
class FoldTable {
  public:
    static const FoldTable& instance() {
        static const FoldTable table;
        return table;
    }
    TermCharacter operator[](std::uint32_t code) const noexcept { return m_characters[code]; }

  private:
    FoldTable() : m_characters(kCodeCount) {
        const SjisTable& sjis = SjisTable::instance();
        for (std::uint32_t code = 0; code < m_characters.size(); ++code) {
            const char16_t c = foldedCharacter(sjis[code]);
            CharacterClass kind = CharacterClass::kOther;
            if (isWordCharacter(c)) {
                kind = CharacterClass::kWord;
            } else if (isPairedCharacter(c)) {
                kind = CharacterClass::kPaired;
            } else if (c == kVoicedMark || c == kSemiVoicedMark) {
                kind = CharacterClass::kMark;
            }
            m_characters[code] = {c, kind};
        }
    }
    std::vector<TermCharacter> m_characters;
};

// Turns characters into terms.
class Tokenizer {
  public:
    explicit Tokenizer(TermSink& sink) : m_sink(sink) {}

    void put(TermCharacter c) {
        switch (c.kind) {
            case CharacterClass::kWord:
                endPairs();
                if (m_wordLength++ < kMaxWordLength) {
                    appendUtf8(m_word, c.folded);
                }
                break;
            case CharacterClass::kPaired:
                endWord();
                if (m_pending != 0) {
                    addPair(c.folded);
                }
                m_pending = c.folded;
                break;
            case CharacterClass::kMark:
                if (m_pending != 0 && withMark(m_pending, c.folded) != 0) {
                    m_pending = withMark(m_pending, c.folded);
                } else {
                    separate();
                }
                break;
            case CharacterClass::kOther:
                separate();
                break;
        }
    }

    void separate() {
        endPairs();
        endWord();
    }

    void finish() {
        separate();
        flushPairs();
    }

  private:
    void addPair(char16_t second) {
        m_pairs[m_pairCount++] = (std::uint32_t{m_pending} << 16) | second;
        if (m_pairCount == m_pairs.size()) {
            flushPairs();
        }
    }
    void flushPairs() {
        m_sink.pairs(std::span(m_pairs.data(), m_pairCount));
        m_pairCount = 0;
    }
    void endPairs() {
        if (m_pending != 0) {
            addPair(0);
            m_pending = 0;
        }
    }
    void endWord() {
        if (m_wordLength != 0) {
            m_sink.word(m_word);
            m_word.clear();
            m_wordLength = 0;
        }
    }

    TermSink& m_sink;
    char16_t m_pending = 0;  // the run's last character; its pair is not out yet
    std::array<std::uint32_t, 1024> m_pairs{};
    std::size_t m_pairCount = 0;
    std::string m_word;
    std::size_t m_wordLength = 0;
};

// Text with its blanks collapsed, up to a length.
class CollapsedText {
  public:
    explicit CollapsedText(std::size_t limit) : m_limit(limit) {}

    bool full() const noexcept { return m_length >= m_limit; }
    void put(char16_t c) {
        if (c <= 0x20 || c == 0x3000) {
            m_blank = !m_text.empty();
            return;
        }
        // A blank only goes in with a character after it.
        const std::size_t length = m_blank ? 2 : 1;
        if (m_length + length > m_limit) {
            m_length = m_limit;
            return;
        }
        if (m_blank) {
            m_text.push_back(' ');
            m_blank = false;
        }
        appendUtf8(m_text, c);
        m_length += length;
    }
    void separate() { m_blank = !m_text.empty(); }
    std::string take() { return std::move(m_text); }

  private:
    std::size_t m_limit;
    std::size_t m_length = 0;
    bool m_blank = false;
    std::string m_text;
};

constexpr std::array<std::string_view, 31> kInlineTags = {
    "a",     "abbr", "acronym", "b",      "bdi", "bdo", "big",  "cite", "code", "data", "del",
    "dfn",   "em",   "font",    "i",      "ins", "kbd", "mark", "nobr", "q",    "s",    "samp",
    "small", "span", "strike",  "strong", "sub", "sup", "tt",   "u",    "var"};

constexpr std::size_t kLongestInlineTag = 7;
static_assert(std::is_sorted(kInlineTags.begin(), kInlineTags.end()));
static_assert(std::all_of(kInlineTags.begin(), kInlineTags.end(),
                          [](std::string_view name) { return name.size() <= kLongestInlineTag; }));

// The tag's name, lower-cased, looked up among the sorted names.
bool isInlineTag(const markup::Tag& tag) {
    if (tag.name.size() > kLongestInlineTag) {
        return false;
    }
    char lower[kLongestInlineTag];
    std::transform(tag.name.begin(), tag.name.end(), lower, [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    });
    return std::binary_search(kInlineTags.begin(), kInlineTags.end(),
                              std::string_view(lower, tag.name.size()));
}

class PageReader {
  public:
    PageReader(TermSink& sink, std::size_t excerptLength)
        : m_tokenizer(sink), m_excerpt(excerptLength), m_title(200) {}

    void tag(const markup::Tag& tag) {
        if (tag.is("title")) {
            m_inTitle = !tag.closing;
        } else if (!isInlineTag(tag)) {
            m_tokenizer.separate();
            m_excerpt.separate();
        }
    }

    void text(std::string_view sjis) {
        if (sjis.find('&') == std::string_view::npos) {
            characters(sjis);
        } else {
            characters(
                markup::decodeCharacterReferences(text::replaceIgnoringCase(sjis, "&nbsp;", " ")));
        }
    }

    PageText finish() {
        m_tokenizer.finish();
        return {m_title.take(), m_excerpt.take()};
    }

  private:
    void characters(std::string_view sjis) {
        for (std::size_t i = 0; i < sjis.size(); ++i) {
            const auto byte = static_cast<unsigned char>(sjis[i]);
            std::uint32_t code = byte;
            if (text::isLeadByte(byte) && i + 1 < sjis.size()) {
                code = sjisCode(byte, static_cast<unsigned char>(sjis[++i]));
            }
            character(code);
        }
    }

    void character(std::uint32_t code) {
        if (m_inTitle) {
            m_title.put(m_characters[code]);
            return;
        }
        if (!m_excerpt.full()) {
            m_excerpt.put(m_characters[code]);
        }
        m_tokenizer.put(m_terms[code]);
    }

    const SjisTable& m_characters = SjisTable::instance();
    const FoldTable& m_terms = FoldTable::instance();
    Tokenizer m_tokenizer;
    CollapsedText m_excerpt;
    CollapsedText m_title;
    bool m_inTitle = false;
};

}  // namespace

PageText readPageText(std::string_view html, TermSink& sink, std::size_t excerptLength) {
    PageReader reader(sink, excerptLength);
    markup::TagScanner scanner(html);
    const markup::TagScanner::TextSink onText = [&reader](std::string_view text) {
        reader.text(text);
    };
    while (const auto tag = scanner.next(onText)) {
        reader.tag(*tag);
    }
    return reader.finish();
}

}  // namespace corvinel::translator
