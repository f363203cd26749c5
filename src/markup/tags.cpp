/*
 * Scans HTML, possibly Shift_JIS, for tags. TagScanner::scan moves m_at forward and passes over
 * comments, declarations and processing instructions. It returns each start or end tag as views
 * and offsets into the scanned text, and leaps from a script or style start tag to its end tag.
 * attribute() parses a tag's attributes view on demand and turns positions in it into offsets in
 * the whole text through attributesOffset. The views stay valid only while that text does.
 */
#include "markup/tags.h"

#include "text/sjis.h"

namespace corvinel::markup {

namespace {

bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool isAsciiLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool endsName(char c) noexcept {
    return isBlank(c) || c == '/' || c == '>' || c == '=';
}

// The offset after the '>' that ends a tag whose attributes start at from,
// quoted values passed over; npos when the text ends first.
std::size_t tagEnd(std::string_view html, std::size_t from) noexcept {
    // '\0' means outside quotes; a '>' inside quotes does not end the tag, so <a title="x>y"> ends
    // at its last '>'.
    char quote = '\0';
    for (std::size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        if (quote != '\0') {
            if (c == quote) {
                quote = '\0';
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

std::size_t findIgnoringCase(std::string_view text, std::string_view what, std::size_t from) {
    for (std::size_t i = text.find('<', from); i != std::string_view::npos;
         i = text.find('<', i + 1)) {
        if (text::equalsIgnoreCase(text.substr(i, what.size()), what)) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool Tag::is(std::string_view tagName) const noexcept {
    return text::equalsIgnoreCase(name, tagName);
}

std::optional<AttributeValue> attribute(const Tag& tag, std::string_view name) {
    const std::string_view text = tag.attributes;
    std::size_t i = 0;
    while (i < text.size()) {
        // Blanks and '/' before a name are passed over, so the slash of "<br/>" names no
        // attribute.
        while (i < text.size() && (isBlank(text[i]) || text[i] == '/')) {
            ++i;
        }
        const std::size_t nameStart = i;
        while (i < text.size() && !endsName(text[i])) {
            ++i;
        }
        if (i == nameStart) {
            ++i;  // a stray '=' or '>'
            continue;
        }
        const std::string_view attributeName = text.substr(nameStart, i - nameStart);
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        AttributeValue value{{}, tag.attributesOffset + i};
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && isBlank(text[i])) {
                ++i;
            }
            std::size_t valueStart = i;
            std::size_t valueEnd = i;
            // A quoted value runs to the same quote, or to the end of the attributes when none
            // closes it. For ` SRC = "a.gif"` the value a.gif starts at index 8, so its offset is
            // attributesOffset + 8.
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const std::size_t close = text.find(text[i], i + 1);
                valueStart = i + 1;
                valueEnd = close == std::string_view::npos ? text.size() : close;
                i = valueEnd + 1;
            } else {
                while (i < text.size() && !isBlank(text[i]) && text[i] != '>') {
                    ++i;
                }
                valueEnd = i;
            }
            value = {text.substr(valueStart, valueEnd - valueStart),
                     tag.attributesOffset + valueStart};
        }
        // Every attribute is parsed in full even when its name differs, so a quoted value holding
        // "src=" is never read as an attribute; the first match wins.
        if (text::equalsIgnoreCase(attributeName, name)) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<Tag> TagScanner::scan(const TextSink* onText) {
    std::size_t textFrom = m_at;
    // Hands the text from textFrom up to end to the sink. textFrom moves only past something
    // passed over or a returned tag, so a '<' that starts no tag stays in the same text piece.
    const auto textUpTo = [&](std::size_t end) {
        if (onText != nullptr && end > textFrom) {
            (*onText)(m_html.substr(textFrom, end - textFrom));
        }
    };
    while (m_at < m_html.size()) {
        const std::size_t open = m_html.find('<', m_at);
        if (open == std::string_view::npos || open + 1 >= m_html.size()) {
            m_at = m_html.size();
            break;
        }
        const char first = m_html[open + 1];
        // Comments are checked before the other '!' forms, so a '>' inside a comment does not end
        // it.
        if (m_html.substr(open, 4) == "<!--") {
            const std::size_t close = m_html.find("-->", open + 4);
            textUpTo(open);
            m_at = textFrom = close == std::string_view::npos ? m_html.size() : close + 3;
            continue;
        }
        if (first == '!' || first == '?') {
            const std::size_t close = m_html.find('>', open);
            textUpTo(open);
            m_at = textFrom = close == std::string_view::npos ? m_html.size() : close + 1;
            continue;
        }
        const bool closing = first == '/';
        const std::size_t nameStart = open + (closing ? 2 : 1);
        if (nameStart >= m_html.size() || !isAsciiLetter(m_html[nameStart])) {
            m_at = open + 1;
            continue;
        }
        std::size_t nameEnd = nameStart;
        while (nameEnd < m_html.size() && !endsName(m_html[nameEnd])) {
            ++nameEnd;
        }
        const std::size_t end = tagEnd(m_html, nameEnd);
        // A tag with no '>' before the end: the text before its '<' is handed on, the rest is
        // dropped, and scanning stops.
        if (end == std::string_view::npos) {
            textUpTo(open);
            m_at = m_html.size();
            return std::nullopt;
        }
        Tag tag;
        tag.name = m_html.substr(nameStart, nameEnd - nameStart);
        tag.closing = closing;
        tag.begin = open;
        tag.end = end;
        tag.attributes = m_html.substr(nameEnd, end - 1 - nameEnd);
        tag.attributesOffset = nameEnd;
        textUpTo(open);
        // After a script or style start tag, m_at lands on its end tag, so the content is reported
        // neither as text nor as tags.
        m_at = skipRawText(tag);
        return tag;
    }
    textUpTo(m_html.size());
    return std::nullopt;
}

std::size_t TagScanner::skipRawText(const Tag& tag) const noexcept {
    if (tag.closing || !(tag.is("script") || tag.is("style"))) {
        return tag.end;
    }
    const std::string closeTag = tag.is("script") ? "</script" : "</style";
    const std::size_t close = findIgnoringCase(m_html, closeTag, tag.end);
    // An unclosed script or style skips the rest of the text.
    return close == std::string_view::npos ? m_html.size() : close;
}

}  // namespace corvinel::markup
