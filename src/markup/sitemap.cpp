/*
 * Turns the text/sitemap objects of a contents or index file into entries by walking its tags. ul
 * tags move a depth counter, a text/sitemap object start opens an entry at that depth, and param
 * tags add name and value pairs to it. The object's end tag, or the end of the text, moves the
 * entry into the result, and first and all look its params up by name.
 */
#include "markup/sitemap.h"

#include <algorithm>
#include <optional>

#include "markup/character_references.h"
#include "markup/tags.h"
#include "text/sjis.h"

namespace corvinel::markup {

namespace {

// A missing attribute reads as empty, so a param without a name is still kept.
std::string valueOf(const Tag& tag, std::string_view name) {
    const auto value = attribute(tag, name);
    return value ? decodeCharacterReferences(value->value) : std::string();
}

}  // namespace

std::string_view SitemapEntry::first(std::string_view name) const noexcept {
    for (const SitemapParam& param : params) {
        if (text::equalsIgnoreCase(param.name, name)) {
            return param.value;
        }
    }
    return {};
}

std::vector<std::string_view> SitemapEntry::all(std::string_view name) const {
    std::vector<std::string_view> values;
    for (const SitemapParam& param : params) {
        if (text::equalsIgnoreCase(param.name, name)) {
            values.push_back(param.value);
        }
    }
    return values;
}

std::vector<SitemapEntry> readSitemap(std::string_view bytes) {
    std::vector<SitemapEntry> entries;
    std::optional<SitemapEntry> open;
    int depth = 0;
    TagScanner scanner(bytes);
    while (const auto tag = scanner.next()) {
        if (tag->is("ul")) {
            // Held at 0 or more, so a stray </ul> cannot push later levels below 0.
            depth = tag->closing ? std::max(depth - 1, 0) : depth + 1;
        } else if (tag->is("object")) {
            if (tag->closing) {
                if (open) {
                    entries.push_back(std::move(*open));
                    open.reset();
                }
            } else if (text::equalsIgnoreCase(valueOf(*tag, "type"), "text/sitemap")) {
                open.emplace();
                // An object inside the outermost list sits at depth 1 and gets level 0; one
                // outside any list also gets 0.
                open->level = std::max(depth - 1, 0);
            }
        } else if (tag->is("param") && !tag->closing && open) {
            open->params.push_back({valueOf(*tag, "name"), valueOf(*tag, "value")});
        }
    }
    if (open) {
        entries.push_back(std::move(*open));
    }
    return entries;
}

}  // namespace corvinel::markup
