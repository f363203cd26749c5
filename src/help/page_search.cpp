#include "help/page_search.h"

#include <algorithm>
#include <array>

#include "help/compiled_help.h"
#include "help/help_contents.h"
#include "help/help_text.h"
#include "markup/character_references.h"
#include "markup/tags.h"
#include "text/file_error.h"
#include "text/sjis.h"

namespace corvinel::help {

namespace {

// Tags that end a line of text: words on either side are not one word.
constexpr std::array<std::string_view, 22> kBreakingTags{
    "br", "p",  "div", "td", "th", "tr", "li", "dd", "dt", "h1", "h2",
    "h3", "h4", "h5",  "h6", "title", "table", "ul", "ol", "pre", "hr", "blockquote"};

bool breaksText(const markup::Tag& tag) {
    return std::any_of(kBreakingTags.begin(), kBreakingTags.end(),
                       [&tag](std::string_view name) { return tag.is(name); });
}

// Runs of blanks (no-break and ideographic spaces included) become one space.
std::string collapseBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool blank = true;  // no space at the start
    for (std::size_t at = 0; at < text.size();) {
        std::size_t width = 0;
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            width = 1;
        } else if (text.substr(at, 2) == "\xC2\xA0") {
            width = 2;
        } else if (text.substr(at, 3) == "\xE3\x80\x80") {
            width = 3;
        }
        if (width > 0) {
            if (!blank) {
                out += ' ';
            }
            blank = true;
            at += width;
        } else {
            out += c;
            blank = false;
            ++at;
        }
    }
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::size_t countOf(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + word.size())) {
        ++count;
    }
    return count;
}

}  // namespace

PageText pageText(std::string_view html) {
    std::string title;
    std::string text;
    bool inTitle = false;
    markup::TagScanner scanner(html);
    const auto take = [&](std::string_view piece) { (inTitle ? title : text) += piece; };
    while (const auto tag = scanner.next(take)) {
        if (tag->is("title")) {
            inTitle = !tag->closing;
        }
        if (breaksText(*tag)) {
            text += ' ';
        }
    }
    return {collapseBlanks(markup::decodeCharacterReferencesUtf8(title)),
            collapseBlanks(markup::decodeCharacterReferencesUtf8(text))};
}

PageSearch::PageSearch(const CompiledHelp& help) {
    for (std::size_t file = 0; file < help.fileCount(); ++file) {
        const std::string& name = help.fileName(file);
        const std::string lower = text::toLowerAscii(name);
        if (!lower.ends_with(".htm") && !lower.ends_with(".html")) {
            continue;
        }
        try {
            PageText page = pageText(decodePage(help.readFile(file), help.charset()));
            std::string searched = foldForMatching(page.title + " " + page.text);
            m_pages.push_back(
                {file, page.title.empty() ? name : std::move(page.title), std::move(searched)});
        } catch (const text::FileError&) {
            // A damaged page cannot be found; the others still can.
        }
    }
}

std::vector<SearchHit> PageSearch::find(std::string_view query) const {
    std::vector<std::string> words;
    const std::string folded = collapseBlanks(foldForMatching(query));
    for (std::string_view rest = folded; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        words.emplace_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    std::vector<SearchHit> hits;
    if (words.empty()) {
        return hits;
    }
    for (const Page& page : m_pages) {
        std::size_t matches = 0;
        for (const std::string& word : words) {
            const std::size_t count = countOf(page.text, word);
            if (count == 0) {
                matches = 0;
                break;
            }
            matches += count;
        }
        if (matches > 0) {
            hits.push_back({page.file, page.title, matches});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) {
        return a.matches > b.matches;
    });
    return hits;
}

}  // namespace corvinel::help
