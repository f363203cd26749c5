/*
 * Finds the link values (href, src, background) and anchor names of HTML text with TagScanner, and
 * rewrites chosen link values while copying every other byte. findLinks gives each value with its
 * offset in the whole text, rising from one link to the next. replaceLinks depends on that order,
 * because it copies the gap between one replaced value and the next. splitLink, resolveRelative
 * and decodePercent each work on one value and need no scanner.
 */
#include "markup/links.h"

#include <algorithm>

#include "markup/tags.h"
#include "text/stored_name.h"

namespace corvinel::markup {

namespace {

// Looked up on every start tag, whatever its name; attribute() gives only the first of each, so a
// tag yields at most three links.
constexpr std::string_view kLinkAttributes[] = {"href", "src", "background"};

bool isSchemeCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::vector<Link> findLinks(std::string_view html) {
    std::vector<Link> links;
    TagScanner scanner(html);
    while (const auto tag = scanner.next()) {
        if (tag->closing) {
            continue;
        }
        // Marks where this tag's links begin: only they are sorted, as those of earlier tags
        // already lie before them in the text.
        const std::size_t first = links.size();
        for (const std::string_view name : kLinkAttributes) {
            if (const auto value = attribute(*tag, name)) {
                links.push_back({value->value, value->offset});
            }
        }
        // A tag may name them in any order ("<img src=a href=b>"); a rewrite
        // copies the text between them, so they must stand in text order.
        std::sort(links.begin() + static_cast<std::ptrdiff_t>(first), links.end(),
                  [](const Link& a, const Link& b) { return a.offset < b.offset; });
    }
    return links;
}

std::string replaceLinks(std::string_view html, const LinkReplacement& replacement) {
    std::string out;
    // How much of html is in out already. For "<a href=x.htm>" with x.htm replaced by y.htm: the
    // link's offset is 8, so "<a href=" is copied, then "y.htm", and copied becomes 13, leaving
    // ">" for the final append.
    std::size_t copied = 0;
    for (const Link& link : findLinks(html)) {
        // A link the replacement returns none for is skipped here; its bytes go out with the next
        // gap or the tail.
        if (auto value = replacement(link.value)) {
            out.append(html.substr(copied, link.offset - copied));
            out.append(*value);
            copied = link.offset + link.value.size();
        }
    }
    out.append(html.substr(copied));
    return out;
}

std::vector<std::string_view> findAnchors(std::string_view html) {
    std::vector<std::string_view> anchors;
    TagScanner scanner(html);
    while (const auto tag = scanner.next()) {
        if (tag->closing) {
            continue;
        }
        if (const auto id = attribute(*tag, "id")) {
            anchors.push_back(id->value);
        }
        if (tag->is("a")) {
            if (const auto name = attribute(*tag, "name")) {
                anchors.push_back(name->value);
            }
        }
    }
    return anchors;
}

LinkParts splitLink(std::string_view value) {
    LinkParts parts;
    // Counts the leading scheme characters; a ':' right after two or more of them makes a scheme.
    // "mailto:x" gives "mailto"; "sub/page.htm" stops at '/', so it has none.
    std::size_t colon = 0;
    while (colon < value.size() && isSchemeCharacter(value[colon])) {
        ++colon;
    }
    // One letter before ':' is a drive ("C:\help"), not a scheme.
    if (colon > 1 && colon < value.size() && value[colon] == ':') {
        parts.scheme = value.substr(0, colon);
        value.remove_prefix(colon + 1);
    }
    // The fragment is cut off before the query, so "a?x#top" gives the fragment "top" and the path
    // "a"; "#top" alone gives an empty path.
    if (const std::size_t hash = value.find('#'); hash != std::string_view::npos) {
        parts.fragment = value.substr(hash + 1);
        value = value.substr(0, hash);
    }
    parts.path = value.substr(0, value.find('?'));
    return parts;
}

std::optional<std::string> resolveRelative(std::string_view folder, std::string_view path) {
    std::vector<std::string> segments;
    for (const std::string_view part : {folder, path}) {
        const text::StoredName name(part);
        for (const std::string_view segment : name.segments()) {
            // Folder and path feed one list, so ".." in path may climb into folder: "help/sub/"
            // with "../img/a.gif" gives "help/img/a.gif". Empty and "." segments are dropped, so
            // no "/" starts or ends the result.
            if (segment == "..") {
                if (segments.empty()) {
                    return std::nullopt;
                }
                segments.pop_back();
            } else if (!segment.empty() && segment != ".") {
                segments.emplace_back(segment);
            }
        }
    }
    std::string joined;
    for (const std::string& part : segments) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += part;
    }
    return joined;
}

std::string decodePercent(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Both bytes after '%' must be hex digits, or the '%' is kept: "100%" and "%zz" stay as
        // they are, while "a%20b" gives "a b".
        if (path[i] == '%' && i + 2 < path.size() && hexValue(path[i + 1]) >= 0 &&
            hexValue(path[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2])));
            i += 2;
        } else {
            out.push_back(path[i]);
        }
    }
    return out;
}

}  // namespace corvinel::markup
