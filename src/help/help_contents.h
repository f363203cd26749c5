#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markup/sitemap.h"

namespace corvinel::help {

inline constexpr std::size_t kNoItem = std::numeric_limits<std::size_t>::max();

// One entry of a help's table of contents. Texts are UTF-8.
struct ContentsItem {
    std::string name;
    std::string local;  // a reference to its page; empty for a heading without one
    std::size_t parent = kNoItem;
    std::vector<std::size_t> children;
};

// The table of contents read from a contents sitemap (.hhc): each list
// nested in an item holds that item's children.
class HelpContents {
  public:
    HelpContents() = default;
    explicit HelpContents(const std::vector<markup::SitemapEntry>& entries);

    const std::vector<ContentsItem>& items() const noexcept { return m_items; }
    const std::vector<std::size_t>& topLevel() const noexcept { return m_topLevel; }
    // The first item that leads to a page, in tree order.
    std::optional<std::size_t> firstPage() const;

  private:
    std::vector<ContentsItem> m_items;
    std::vector<std::size_t> m_topLevel;
};

// A topic an index keyword leads to.
struct IndexTopic {
    std::string name;   // the title the index gives it, else the keyword
    std::string local;  // a reference to its page
};

// One keyword of a help's index, sub-keywords one level deeper after it.
struct IndexItem {
    std::string keyword;
    int level = 0;
    std::vector<IndexTopic> topics;
    std::string seeAlso;  // another keyword to look up instead
};

// The index read from an index sitemap (.hhk), its keywords in the order
// they are looked up in: alphabetic without regard to case, each keyword's
// sub-keywords kept under it.
class HelpIndex {
  public:
    HelpIndex() = default;
    explicit HelpIndex(const std::vector<markup::SitemapEntry>& entries);

    const std::vector<IndexItem>& items() const noexcept { return m_items; }

    // The keyword typed text leads to: the first whose beginning matches it
    // without regard to case; else the first that sorts after it, as the
    // list scrolls there while typing. None for empty text or past the end.
    std::optional<std::size_t> find(std::string_view typed) const;

  private:
    std::vector<IndexItem> m_items;
    std::vector<std::string> m_keys;  // each item's keyword folded for comparing
};

// Text folded for matching as a reader expects: ASCII and full-width Latin
// letters and digits compare alike and without regard to case; Japanese
// text stays as it is. UTF-8.
std::string foldForMatching(std::string_view utf8);

}  // namespace corvinel::help
