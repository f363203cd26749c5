/*
 * Builds a table-of-contents tree and a sorted keyword index from parsed sitemap entries, and
 * folds text so that lookups ignore case and full-width forms. HelpIndex groups each top keyword
 * with the sub-keywords after it, sorts the groups by folded key, and keeps a folded key per item
 * for find to compare against.
 */
#include "help/help_contents.h"

#include <algorithm>
#include <numeric>

namespace corvinel::help {

namespace {

// Full-width ASCII (U+FF01 to U+FF5E) is three bytes: EF BC 81..BF, EF BD 80..9E.
bool isFullWidthAscii(std::string_view text, std::size_t at) {
    // Three bytes are needed from at on; a lead byte near the end fails here instead of reading
    // past the text.
    if (at + 2 >= text.size() || static_cast<unsigned char>(text[at]) != 0xEF) {
        return false;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    return (second == 0xBC && third >= 0x81 && third <= 0xBF) ||
           (second == 0xBD && third >= 0x80 && third <= 0x9E);
}

char fullWidthToAscii(std::string_view text, std::size_t at) {
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    // The range check above makes this exact: EF BC 81 gives 0xFF01 and then '!' (0x21); EF BD 9E
    // gives 0xFF00 + 64 + 30 = 0xFF5E and then '~'.
    const unsigned codePoint = 0xFF00 + ((second - 0xBC) << 6) + (third & 0x3F);
    return static_cast<char>(codePoint - 0xFF00 + 0x20);
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A topic's Name is met before its Local; the first Name is the keyword.
IndexItem indexItem(const markup::SitemapEntry& entry) {
    IndexItem item;
    item.level = entry.level;
    // Param names are folded before comparing, so "NAME" and "Name" both count. A second Name
    // titles the next Local: "print", "Printing", "b.htm" gives keyword "print" and topic
    // {"Printing", "b.htm"}, while a Local with no Name pending takes the keyword as its title.
    bool keywordTaken = false;
    std::optional<std::string> pendingName;
    for (const markup::SitemapParam& param : entry.params) {
        const auto is = [&param](std::string_view name) {
            return foldForMatching(param.name) == name;
        };
        if (is("name")) {
            if (!keywordTaken) {
                item.keyword = param.value;
                keywordTaken = true;
            } else {
                pendingName = param.value;
            }
        } else if (is("local")) {
            item.topics.push_back({pendingName.value_or(item.keyword), param.value});
            pendingName.reset();
        } else if (is("see also")) {
            item.seeAlso = param.value;
        }
    }
    return item;
}

}  // namespace

std::string foldForMatching(std::string_view utf8) {
    // The copy serves only as a buffer: each full-width character shrinks from three bytes to one,
    // so to never passes at, and the resize trims the unused tail.
    std::string folded(utf8);
    std::size_t to = 0;
    for (std::size_t at = 0; at < utf8.size(); ++to) {
        if (isFullWidthAscii(utf8, at)) {
            folded[to] = lower(fullWidthToAscii(utf8, at));
            at += 3;
        } else {
            folded[to] = lower(utf8[at]);
            ++at;
        }
    }
    folded.resize(to);
    return folded;
}

HelpContents::HelpContents(const std::vector<markup::SitemapEntry>& entries) {
    // The item last met at each depth, to find the parent of the next.
    std::vector<std::size_t> open;
    m_items.reserve(entries.size());
    for (const markup::SitemapEntry& entry : entries) {
        // Levels below zero count as zero. Cutting open to depth leaves the last item one level up
        // at its back: levels 0, 1, 1, 0 give the second and third items the first as their parent
        // and make the fourth top-level, and a jump from 0 to 3 still nests under the 0.
        const auto depth = static_cast<std::size_t>(std::max(entry.level, 0));
        open.resize(std::min(open.size(), depth));
        ContentsItem item;
        item.name = std::string(entry.first("Name"));
        item.local = std::string(entry.first("Local"));
        item.parent = open.empty() ? kNoItem : open.back();
        const std::size_t index = m_items.size();
        if (item.parent == kNoItem) {
            m_topLevel.push_back(index);
        } else {
            m_items[item.parent].children.push_back(index);
        }
        m_items.push_back(std::move(item));
        open.push_back(index);
    }
}

std::optional<std::size_t> HelpContents::firstPage() const {
    // Items are stored in tree order.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].local.empty()) {
            return i;
        }
    }
    return std::nullopt;
}

HelpIndex::HelpIndex(const std::vector<markup::SitemapEntry>& entries) {
    // Groups of a top keyword and the sub-keywords under it, sorted by the top one.
    std::vector<std::vector<IndexItem>> groups;
    for (const markup::SitemapEntry& entry : entries) {
        IndexItem item = indexItem(entry);
        if (item.keyword.empty()) {
            continue;
        }
        // A sub-keyword met before any top keyword opens a group of its own and is raised to level
        // 0.
        if (item.level == 0 || groups.empty()) {
            item.level = 0;
            groups.emplace_back();
        }
        groups.back().push_back(std::move(item));
    }
    std::vector<std::string> groupKeys;
    groupKeys.reserve(groups.size());
    for (const auto& group : groups) {
        groupKeys.push_back(foldForMatching(group.front().keyword));
    }
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps groups with equal folded keys in file order; sub-keywords are not
    // sorted, only carried along with their group.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return groupKeys[a] < groupKeys[b]; });
    for (const std::size_t group : order) {
        for (IndexItem& item : groups[group]) {
            m_keys.push_back(foldForMatching(item.keyword));
            m_items.push_back(std::move(item));
        }
    }
}

std::optional<std::size_t> HelpIndex::find(std::string_view typed) const {
    if (typed.empty()) {
        return std::nullopt;
    }
    const std::string key = foldForMatching(typed);
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].level != 0) {
            continue;
        }
        // Only top-level keywords are matched. With "apple", "banana" and "cherry", typing "b"
        // finds banana by prefix, "bz" falls to cherry as the first key above it, and "d" finds
        // none.
        if (m_keys[i].starts_with(key)) {
            return i;
        }
        if (!after && m_keys[i] > key) {
            after = i;
        }
    }
    return after;
}

}  // namespace corvinel::help
