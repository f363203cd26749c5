#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::markup {

// A reference from markup to a page, an anchor or a file: the value of an
// href, src or background attribute, as written.
struct Link {
    std::string_view value;
    std::size_t offset = 0;  // of the value in the text
};

// In text order, each attribute once.
std::vector<Link> findLinks(std::string_view html);

// The text with each link value that replacement gives a new value for
// replaced; everything else stays byte for byte.
using LinkReplacement = std::function<std::optional<std::string>(std::string_view value)>;
std::string replaceLinks(std::string_view html, const LinkReplacement& replacement);

// The names a page's anchors can be reached by: <a name> and any id.
std::vector<std::string_view> findAnchors(std::string_view html);

// A link split into its parts: "sub/page.htm?x#top" gives the path
// "sub/page.htm" and the fragment "top". The scheme is set for "http:",
// "mailto:" and the like (a drive letter is no scheme).
struct LinkParts {
    std::string_view scheme;  // lower or upper case as written, without ':'
    std::string_view path;
    std::optional<std::string_view> fragment;
};
LinkParts splitLink(std::string_view value);

// Where a relative link from a page in folder leads: the folder ("" or
// ending in "/") joined with the path, "/" between folders, "." and ".."
// segments resolved ("\\" read as "/" outside double-byte characters); none
// when ".." climbs above the top.
std::optional<std::string> resolveRelative(std::string_view folder, std::string_view path);

// %XX sequences decoded into bytes.
std::string decodePercent(std::string_view path);

}  // namespace corvinel::markup
