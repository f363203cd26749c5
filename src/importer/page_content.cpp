#include "importer/page_content.h"

#include <map>

#include "markup/charset.h"
#include "markup/tags.h"
#include "pages/template_markers.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::importer {

namespace {

std::string joinCharacters(const std::vector<std::string>& characters) {
    std::string joined;
    for (const std::string& character : characters) {
        joined += character;
    }
    return joined;
}

// The page's bytes as Shift_JIS with the notes the conversion leaves.
std::string toShiftJis(std::string_view bytes, std::vector<std::string>& notes) {
    std::string charset;
    if (const auto marked = text::byteOrderMarkEncoding(bytes)) {
        charset = *marked;
        if (charset == "UTF-8") {
            bytes.remove_prefix(3);  // the mark is no text
        }
    } else {
        charset = markup::declaredCharset(bytes);
    }
    if (charset.empty()) {
        // Undeclared: UTF-8 when the bytes are valid UTF-8 beyond ASCII.
        const auto utf8 = text::toUtf8From(bytes, "UTF-8");
        charset = utf8 && text::utf8ToSjisOrKeep(*utf8) != bytes ? "UTF-8" : "Shift_JIS";
    }
    if (markup::isShiftJisName(charset)) {
        return std::string(bytes);
    }
    const auto utf8 = text::toUtf8From(bytes, charset);
    if (!utf8) {
        notes.push_back(text::sjisLiteral("文字コード「") + charset +
                        text::sjisLiteral("」として読めないため、そのまま取り込みました"));
        return std::string(bytes);
    }
    text::SjisMarkup converted = text::utf8ToSjisMarkup(*utf8);
    if (!converted.referenced.empty()) {
        notes.push_back(text::sjisLiteral("Shift_JIS で表せない文字を文字参照にしました: ") +
                        text::utf8ToSjisMarkup(joinCharacters(converted.referenced)).sjis);
    }
    return std::move(converted.sjis);
}

using MarkerValues = std::map<std::string, std::string>;

// A template's literal text up to its first marker, all of it without one.
std::string_view textBefore(std::string_view pattern, const std::optional<pages::Marker>& marker) {
    return pattern.substr(0, marker ? marker->begin : std::string_view::npos);
}

// Matches a template whose markers stand for any text: each literal piece
// is looked for after the one before; the first piece must stand at from.
// Returns where the match ends, none when a piece is missing; the text each
// marker stood for goes into values.
std::optional<std::size_t> matchTemplate(std::string_view page, std::string_view pattern,
                                         std::size_t from, MarkerValues& values) {
    std::size_t at = from;
    std::optional<std::string> openMarker;  // the marker(s) whose text runs up to the next piece
    while (true) {
        const auto marker = pages::findMarker(pattern);
        const std::string_view piece = textBefore(pattern, marker);
        const bool nextMarkerFollows = openMarker && piece.empty() && marker;
        if (!nextMarkerFollows) {
            const std::size_t found =
                openMarker ? page.find(piece, at)
                           : (page.substr(at).starts_with(piece) ? at : std::string_view::npos);
            if (found == std::string_view::npos) {
                return std::nullopt;
            }
            if (openMarker) {
                values[*openMarker] = std::string(page.substr(at, found - at));
            }
            at = found + piece.size();
        }
        if (!marker) {
            return at;
        }
        // Markers side by side share one text: "A+B" names it.
        const std::string name(marker->name);
        openMarker = nextMarkerFollows ? *openMarker + "+" + name : name;
        pattern.remove_prefix(marker->end);
    }
}

// The body between a frame's header and footer, none when the page was not
// composed with it. The footer is tried from its last possible start, so a
// body that quotes the footer's first lines stays whole.
std::optional<std::string> bodyInFrame(std::string_view page, const ThemeFrame& frame,
                                       MarkerValues& values) {
    const auto bodyStart = matchTemplate(page, frame.header, 0, values);
    if (!bodyStart) {
        return std::nullopt;
    }
    const std::string_view footerStart = textBefore(frame.footer, pages::findMarker(frame.footer));
    if (footerStart.empty()) {
        return std::nullopt;
    }
    for (std::size_t at = page.rfind(footerStart); at != std::string_view::npos && at >= *bodyStart;
         at = at == 0 ? std::string_view::npos : page.rfind(footerStart, at - 1)) {
        // A composed page's footer starts a line.
        const bool startsLine = at == 0 || page[at - 1] == '\n';
        if (startsLine && matchTemplate(page, frame.footer, at, values) == page.size()) {
            return std::string(page.substr(*bodyStart, at - *bodyStart));
        }
    }
    return std::nullopt;
}

std::string_view withoutLeadingLineBreak(std::string_view text) {
    if (text.starts_with("\r\n")) {
        return text.substr(2);
    }
    if (text.starts_with("\n") || text.starts_with("\r")) {
        return text.substr(1);
    }
    return text;
}

struct PageParts {
    std::string_view body;
    std::string_view title;
    bool scriptInHead = false;
    bool frameset = false;
};

PageParts pageParts(std::string_view page) {
    PageParts parts;
    std::optional<std::size_t> bodyStart;
    std::size_t bodyEnd = page.size();
    std::optional<std::size_t> titleStart;
    markup::TagScanner scanner(page);
    while (const auto tag = scanner.next()) {
        if (tag->is("title")) {
            if (!tag->closing) {
                titleStart = tag->end;
            } else if (titleStart) {
                parts.title = text::trim(page.substr(*titleStart, tag->begin - *titleStart));
                titleStart.reset();
            }
        } else if (tag->is("body")) {
            if (!tag->closing && !bodyStart) {
                bodyStart = tag->end;
            } else if (tag->closing) {
                bodyEnd = tag->begin;
            }
        } else if (tag->is("script") && !tag->closing && !bodyStart) {
            parts.scriptInHead = true;
        } else if (tag->is("frameset")) {
            parts.frameset = true;
        }
    }
    if (bodyStart && bodyEnd >= *bodyStart) {
        std::string_view body = page.substr(*bodyStart, bodyEnd - *bodyStart);
        while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) {
            body.remove_suffix(1);
        }
        parts.body = withoutLeadingLineBreak(body);
    }
    return parts;
}

}  // namespace

bool isTemplate(std::string_view text) {
    return pages::findMarker(text).has_value();
}

PageContent readPageContent(std::string_view bytes, const std::vector<ThemeFrame>& frames) {
    PageContent content;
    std::string page;
    text::appendLines(page, toShiftJis(bytes, content.notes));
    const PageParts parts = pageParts(page);
    content.title = std::string(parts.title);
    if (parts.frameset) {
        content.notes.push_back(
            text::sjisLiteral("フレームのページです。フレームは取り込めないため、本文は空です"));
        return content;
    }
    for (const ThemeFrame& frame : frames) {
        MarkerValues values;
        if (auto body = bodyInFrame(page, frame, values)) {
            content.body = std::move(*body);
            content.frameValues = std::move(values);
            return content;
        }
    }
    if (parts.scriptInHead) {
        content.notes.push_back(text::sjisLiteral("head にあるスクリプトは取り込めません"));
    }
    text::appendLines(content.body, parts.body);
    return content;
}

}  // namespace corvinel::importer
