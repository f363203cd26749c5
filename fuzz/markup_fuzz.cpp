// Any markup: tags, attribute values and links stay inside the text, a link
// replaced by itself changes nothing, and a sitemap's levels never go below 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "markup/links.h"
#include "markup/sitemap.h"
#include "markup/tags.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel::markup;
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    TagScanner scanner(html);
    std::size_t previousEnd = 0;
    while (const auto tag = scanner.next()) {
        require(tag->begin >= previousEnd && tag->end <= html.size() && tag->begin < tag->end);
        previousEnd = tag->end;
        if (const auto href = attribute(*tag, "href")) {
            require(href->offset + href->value.size() <= html.size());
        }
    }
    for (const Link& link : findLinks(html)) {
        require(html.substr(link.offset, link.value.size()) == link.value);
        (void)resolveRelative("a/", splitLink(link.value).path);
    }
    require(replaceLinks(html, [](std::string_view value) { return std::string(value); }) == html);
    for (const SitemapEntry& entry : readSitemap(html)) {
        require(entry.level >= 0);
    }
    return 0;
}
