#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "importer/page_content.h"

namespace corvinel::importer {

// Keywords in the order met, each once. An index may give one page any
// number of keywords, so a repeat is found without going through the list.
class KeywordList {
  public:
    void add(const std::string& keyword) {
        if (m_seen.insert(keyword).second) {
            m_inOrder.push_back(keyword);
        }
    }
    bool contains(const std::string& keyword) const { return m_seen.count(keyword) != 0; }
    const std::vector<std::string>& inOrder() const noexcept { return m_inOrder; }

  private:
    std::vector<std::string> m_inOrder;
    std::unordered_set<std::string> m_seen;
};

// A page of the help that becomes a topic file.
struct PlannedPage {
    std::size_t file;      // in the source's files
    std::string fileName;  // the topic file, in the project folder itself
    KeywordList keywords;
    std::string context;
    std::string number;
    std::string title;    // of its first contents item, else its <title>
    bool listed = false;  // a contents item leads to it
    PageContent content;
};

// A node of the tree the import makes, in tree order.
struct PlannedNode {
    int level = 0;
    std::string title;
    std::optional<std::size_t> page;  // in the plan's pages
    bool listedPage = false;          // the contents item leads to its page
    std::optional<std::int32_t> image;
    bool header = false;
    std::vector<std::size_t> children;  // in the plan's nodes
    std::string keyword;                // a header's own, when it has no page
    std::string fileName;               // a node without a page gets a topic file of its own
    std::string context;
    std::string number;
};

// The project an import makes, before anything is written.
struct PlannedHelp {
    std::vector<PlannedPage> pages;
    std::vector<PlannedNode> nodes;
};

// The planned page a reference of the help leads to, none when it leads to
// no page of the help.
using PageResolver = std::function<std::optional<std::size_t>(std::string_view reference)>;

}  // namespace corvinel::importer
