/*
 * Connects SjisText to the Shift_JIS helpers. fromLiteral goes through sjisLiteral and throws
 * std::logic_error when there is no Shift_JIS form, fromUtf8 returns none instead, and toUtf8
 * keeps bytes that are not Shift_JIS.
 */
#include "text/sjis_text.h"

#include <ostream>

#include "text/sjis.h"

namespace corvinel::text {

SjisText SjisText::fromLiteral(std::string_view utf8) {
    return SjisText(sjisLiteral(utf8));
}

std::optional<SjisText> SjisText::fromUtf8(std::string_view utf8) {
    auto sjis = utf8ToSjis(utf8);
    if (!sjis) return std::nullopt;
    return SjisText(std::move(*sjis));
}

std::string SjisText::toUtf8() const {
    return sjisToUtf8(m_bytes);
}

std::ostream& operator<<(std::ostream& out, const SjisText& text) {
    return out << text.bytes();
}

}  // namespace corvinel::text
