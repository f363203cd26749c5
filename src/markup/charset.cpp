/*
 * Reads a page's declared charset from its meta tags and tells whether a charset name means
 * Shift_JIS.
 */
#include "markup/charset.h"

#include "markup/tags.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::markup {

// Only tags before the first body tag count, and the first meta declaring a charset wins;
// content="text/html; charset=Shift_JIS" gives Shift_JIS, the value running to ';' or the end.
// Lower-casing keeps the length, so the offset found in the copy fits the original. Nothing found
// gives an empty string.
std::string declaredCharset(std::string_view html) {
    TagScanner scanner(html);
    while (const auto tag = scanner.next()) {
        if (tag->is("body")) {
            break;
        }
        if (!tag->is("meta") || tag->closing) {
            continue;
        }
        if (const auto charset = attribute(*tag, "charset")) {
            return std::string(text::trim(charset->value));
        }
        if (const auto content = attribute(*tag, "content")) {
            const std::string lower = text::toLowerAscii(content->value);
            const std::size_t at = lower.find("charset=");
            if (at != std::string::npos) {
                const std::string_view rest = content->value.substr(at + 8);
                return std::string(text::trim(rest.substr(0, rest.find(';'))));
            }
        }
    }
    return {};
}

bool isShiftJisName(std::string_view charset) {
    for (const std::string_view name : {"shift_jis", "shift-jis", "sjis", "x-sjis", "windows-31j",
                                        "cp932", "ms932", "ms_kanji"}) {
        if (text::equalsIgnoreCase(charset, name)) {
            return true;
        }
    }
    return false;
}

}  // namespace corvinel::markup
