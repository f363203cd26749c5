/*
 * Chooses charsets from a help's language id, decodes help texts and pages to UTF-8, and builds
 * the name keys used to find files. A page's charset comes from its byte order mark, then its meta
 * declaration, then the help's. decodeText tries, in order, an ASCII pass-through, the Shift_JIS
 * decoder, conversion from the named charset, UTF-8, and Latin-1.
 */
#include "help/help_text.h"

#include <array>
#include <utility>

#include "markup/charset.h"
#include "text/sjis.h"

namespace corvinel::help {

namespace {

constexpr std::uint32_t kJapanese = 0x11;

// Primary language (the low ten bits of an LCID) to the code page its
// texts use; languages not listed use Western European (1252).
constexpr std::array<std::pair<std::uint32_t, const char*>, 33> kCodePages{{
    {0x11, "CP932"},  {0x12, "CP949"},  {0x1E, "CP874"},  {0x2A, "CP1258"}, {0x08, "CP1253"},
    {0x1F, "CP1254"}, {0x0D, "CP1255"}, {0x01, "CP1256"}, {0x29, "CP1256"}, {0x20, "CP1256"},
    {0x25, "CP1257"}, {0x26, "CP1257"}, {0x27, "CP1257"}, {0x19, "CP1251"}, {0x22, "CP1251"},
    {0x23, "CP1251"}, {0x02, "CP1251"}, {0x2F, "CP1251"}, {0x3F, "CP1251"}, {0x40, "CP1251"},
    {0x44, "CP1251"}, {0x50, "CP1251"}, {0x05, "CP1250"}, {0x15, "CP1250"}, {0x0E, "CP1250"},
    {0x1B, "CP1250"}, {0x24, "CP1250"}, {0x18, "CP1250"}, {0x1C, "CP1250"}, {0x1A, "CP1250"},
    {0x6E, "CP1252"}, {0x09, "CP1252"}, {0x07, "CP1252"},
}};

// Chinese: simplified for the PRC and Singapore, traditional elsewhere.
std::string chineseCharset(std::uint32_t languageId) {
    // Bits 10 to 15 are the sublanguage: 0x0804 gives (0x0804 >> 10) & 0x3F = 2 and so GBK, while
    // 0x0404 gives 1 and so BIG5.
    const std::uint32_t sublanguage = (languageId >> 10) & 0x3F;
    return sublanguage == 2 || sublanguage == 4 ? "GBK" : "BIG5";
}

bool isAsciiOnly(std::string_view bytes) noexcept {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Each byte from 0x80 up becomes two: 0xE9 gives C3 A9, so twice the input's size is
            // the most the output can need.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::string charsetOfLanguage(std::uint32_t languageId) {
    const std::uint32_t primary = languageId & 0x3FF;
    // Only an id of exactly zero takes the Japanese default; 0x0400, whose primary part is also
    // zero, matches no entry and gets CP1252.
    if (languageId == 0) {
        return charsetOfLanguage(kJapanese);
    }
    if (primary == 0x04) {
        return chineseCharset(languageId);
    }
    for (const auto& [language, codePage] : kCodePages) {
        if (language == primary) {
            return codePage;
        }
    }
    return "CP1252";
}

std::string decodeText(std::string_view bytes, const std::string& charset) {
    // Text made only of bytes below 0x80 is returned as it is, whatever the charset, without
    // calling a decoder.
    if (isAsciiOnly(bytes)) {
        return std::string(bytes);
    }
    if (markup::isShiftJisName(charset)) {
        return text::sjisToUtf8(bytes);  // keeps a stray byte, the rest stays readable
    }
    // When this conversion yields nothing, the text is tried as UTF-8 and at last as Latin-1,
    // which accepts any bytes.
    if (auto text = text::toUtf8From(bytes, charset)) {
        return std::move(*text);
    }
    if (auto utf8 = text::toUtf8From(bytes, "UTF-8")) {
        return std::move(*utf8);
    }
    return latin1ToUtf8(bytes);
}

bool isUtf8(std::string_view bytes) noexcept {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        // A lead byte of 0x80 to 0xC1 or of 0xF5 and above gives length 0 and fails; "\xC3\xA9" is
        // one two-byte sequence whose trail A9 passes the 10xxxxxx test.
        const std::size_t length = lead < 0x80                     ? 1
                                   : (lead >= 0xC2 && lead < 0xE0) ? 2
                                   : (lead >= 0xE0 && lead < 0xF0) ? 3
                                   : (lead >= 0xF0 && lead < 0xF5) ? 4
                                                                   : 0;
        if (length == 0 || at + length > bytes.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

std::string pageCharset(std::string_view page, const std::string& helpCharset) {
    if (const auto marked = text::byteOrderMarkEncoding(page)) {
        return std::string(*marked);
    }
    std::string declared = markup::declaredCharset(page);
    return declared.empty() ? helpCharset : declared;
}

std::string decodePage(std::string_view page, const std::string& helpCharset) {
    const std::string charset = pageCharset(page, helpCharset);
    // The three-byte UTF-8 mark is dropped only when the chosen charset is spelled exactly
    // "UTF-8".
    if (charset == "UTF-8" && page.starts_with("\xEF\xBB\xBF")) {
        page.remove_prefix(3);
    }
    return decodeText(page, charset);
}

std::string nameKey(std::string_view utf8Name) {
    std::string key;
    key.reserve(utf8Name.size());
    std::size_t start = 0;
    // Looping while start <= size lets the last part after the final separator be read:
    // "Sub\./Page.HTM" gives "sub/page.htm" and "//a//" gives "a", while ".." parts are kept.
    while (start <= utf8Name.size()) {
        std::size_t end = utf8Name.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = utf8Name.size();
        }
        const std::string_view segment = utf8Name.substr(start, end - start);
        if (!segment.empty() && segment != ".") {
            if (!key.empty()) {
                key += '/';
            }
            for (const char c : segment) {
                key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            }
        }
        start = end + 1;
    }
    return key;
}

}  // namespace corvinel::help
