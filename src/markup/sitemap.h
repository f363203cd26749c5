#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvinel::markup {

struct SitemapParam {
    std::string name;
    std::string value;  // character references resolved
};

// One "text/sitemap" object of a contents or index file, with the level of
// the list it stands in (0: the outermost).
struct SitemapEntry {
    int level = 0;
    std::vector<SitemapParam> params;

    // The first value of a parameter (name compared without regard to
    // case), empty when there is none.
    std::string_view first(std::string_view name) const noexcept;
    // Every value of a parameter, in order.
    std::vector<std::string_view> all(std::string_view name) const;
};

// The entries of a sitemap in document order. Tags may stand anywhere,
// on one line or many, in any letter case, as HTML Help Workshop and other
// tools write them; an unclosed list or object ends with the text.
std::vector<SitemapEntry> readSitemap(std::string_view bytes);

}  // namespace corvinel::markup
