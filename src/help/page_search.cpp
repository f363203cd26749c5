/*
 * Pulls the readable title and body text out of HTML pages and runs a word search over a compiled
 * help's pages. PageSearch reads the help's file anew and visits its pages in storage order,
 * keeping each page's folded title and text; a stop request ends the walk early and keeps the
 * pages already read. find folds and splits the query, then ranks the pages that hold every word
 * by how often the words occur.
 */
#include "help/page_search.h"

#include <algorithm>
#include <array>

#include "help/compiled_help.h"
#include "help/help_contents.h"
#include "help/help_text.h"
#include "importer/compiled_help_file.h"
#include "markup/character_references.h"
#include "markup/tags.h"
#include "text/file_error.h"
#include "text/sjis.h"

namespace corvinel::help {

namespace {

// Tags that end a line of text: words on either side are not one word.
constexpr std::array<std::string_view, 22> kBreakingTags{
    "br", "p",  "div", "td", "th",    "tr",    "li", "dd", "dt",  "h1", "h2",
    "h3", "h4", "h5",  "h6", "title", "table", "ul", "ol", "pre", "hr", "blockquote"};

bool breaksText(const markup::Tag& tag) {
    return std::any_of(kBreakingTags.begin(), kBreakingTags.end(),
                       [&tag](std::string_view name) { return tag.is(name); });
}

// The width of a blank starting at text[at] (no-break and ideographic
// spaces included), 0 for anything else.
std::size_t blankWidth(std::string_view text, std::size_t at) {
    // Reads past the end as 0, so a two- or three-byte blank cut off at the end of the text is not
    // matched.
    const auto byte = [&text, at](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    switch (byte(0)) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '\f':
            return 1;
        case 0xC2:
            return byte(1) == 0xA0 ? 2 : 0;
        case 0xE3:
            return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;
        default:
            return 0;
    }
}

// Runs of blanks become one space; none at either end.
std::string collapseBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        std::size_t width = 0;
        // Each round copies one run of non-blanks, with a space before it unless it comes first,
        // then skips the blanks after it: two spaces, "a", a no-break space, "b" and a newline
        // become "a b".
        while (at < text.size() && (width = blankWidth(text, at)) == 0) {
            ++at;
        }
        if (at > start) {
            if (!out.empty()) {
                out += ' ';
            }
            out.append(text.substr(start, at - start));
        }
        while (at < text.size() && (width = blankWidth(text, at)) > 0) {
            at += width;
        }
    }
    return out;
}

std::size_t countOf(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    // Counts occurrences that do not overlap and need not be whole words: "aa" is found twice in
    // "aaaa", and "print" once in "printing".
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + word.size())) {
        ++count;
    }
    return count;
}

}  // namespace

PageText pageText(std::string_view page, const std::string& helpCharset) {
    std::string charset = pageCharset(page, helpCharset);
    std::string decoded;
    if (charset == "UTF-16") {
        // Tags are found in text whose markup is ASCII.
        decoded = decodePage(page, helpCharset);
        page = decoded;
        // With the charset set to UTF-8, the later decodeText reads the pieces taken from the
        // decoded page as the UTF-8 they now are.
        charset = "UTF-8";
    } else if (charset == "UTF-8" && page.starts_with("\xEF\xBB\xBF")) {
        page.remove_prefix(3);
    }
    // Every byte the tag scanner looks for is ASCII and below any trail byte,
    // so the text is taken out before it is decoded.
    std::string title;
    std::string text;
    bool inTitle = false;
    markup::TagScanner scanner(page);
    const auto take = [&](std::string_view piece) { (inTitle ? title : text) += piece; };
    while (const auto tag = scanner.next(take)) {
        if (tag->is("title")) {
            inTitle = !tag->closing;
        }
        // Breaking tags put a space between the words on either side, so "a<br>b" gives "a b", not
        // "ab"; "title" is one of them, so its space goes into the body, not the title.
        if (breaksText(*tag)) {
            text += ' ';
        }
    }
    const auto readable = [&charset](std::string_view raw) {
        // Character references are decoded after the charset and before blanks collapse, so a
        // reference that yields a blank is merged with the blanks around it.
        return collapseBlanks(markup::decodeCharacterReferencesUtf8(decodeText(raw, charset)));
    };
    return {readable(title), readable(text)};
}

PageSearch::PageSearch(const CompiledHelp& help, std::stop_token stop) {
    const importer::CompiledHelpFile reader(help.file());
    const std::vector<std::string>& stored = reader.contentNames();
    // Only the counts are compared; after that, an index from storageOrder is taken to name the
    // same file both in stored and in the help's names.
    if (stored.size() != help.fileCount()) {
        return;  // the file was replaced since the help opened
    }
    for (const std::size_t file : reader.storageOrder()) {
        if (stop.stop_requested()) {
            return;
        }
        const std::string& name = help.fileName(file);
        const std::string lower = text::toLowerAscii(name);
        if (!lower.ends_with(".htm") && !lower.ends_with(".html")) {
            continue;
        }
        try {
            PageText page = pageText(reader.read(stored[file]), help.charset());
            // The title is searched along with the body, folded as queries are; a page with no
            // title is listed under its file name.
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
    // The folded query, its blanks collapsed, is split at single spaces, so no word is empty:
    // "Print  ＳETUP" gives "print" and "setup".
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
                // A page lacking any word drops out; otherwise matches is the total of all counts,
                // so 3 of "print" and 1 of "setup" give 4.
                matches = 0;
                break;
            }
            matches += count;
        }
        if (matches > 0) {
            hits.push_back({page.file, page.title, matches});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) {
        return a.matches != b.matches ? a.matches > b.matches : a.file < b.file;
    });
    return hits;
}

}  // namespace corvinel::help
