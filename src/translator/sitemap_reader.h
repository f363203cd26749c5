#pragma once

#include <bitset>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "translator/console.h"
#include "translator/page_copies.h"
#include "translator/zu_tree.h"

namespace corvinel::translator {

// The lines of a sitemap, each trimmed of the bytes up to 0x20 at both ends:
// views into the bytes, which a large sitemap would otherwise hold twice.
class SitemapLines {
  public:
    explicit SitemapLines(std::string bytes);
    // Throws FileError.
    static SitemapLines read(const std::filesystem::path& file);

    SitemapLines(const SitemapLines&) = delete;
    SitemapLines& operator=(const SitemapLines&) = delete;

    std::size_t size() const noexcept { return m_lines.size(); }
    std::string_view operator[](std::size_t index) const noexcept { return m_lines[index]; }

  private:
    std::string m_bytes;
    std::vector<std::string_view> m_lines;
};

// The value of a parameter of the item whose object starts at line `item`:
// the first line up to "</object>" that begins with <param name="NAME"
// (any letter case) gives the text between the next two double quotes.
std::string_view sitemapParam(std::size_t item, std::string_view name, const SitemapLines& lines);

// What the readers of one run share: the node counter numbers the items of
// both trees, so keywords continue after the topics.
struct SitemapRun {
    SitemapRun(Console& console, PageCopies& pages, std::filesystem::path outputFolder)
        : console(console), pages(pages), outputFolder(std::move(outputFolder)) {}

    Console& console;
    PageCopies& pages;
    std::filesystem::path outputFolder;
    int nodeCounter = 0;
    // Contents pictures known to be in the output: looked for once a run.
    std::bitset<43> picturesInPlace;
};

// Items nest at most this deep (levels 0 … 999): far beyond any real help,
// and the menu grows with the square of the depth.
inline constexpr int kMaxNestingLevels = 1000;

// Reads a sitemap (lines trimmed) into a tree. Each item's page is added to
// the run's page copies; the contents reader also writes the pictures its
// items use.
class SitemapReader {
  public:
    // file names the sitemap in messages.
    SitemapReader(const SitemapLines& lines, std::filesystem::path file, SitemapRun& run);

    // The items on the lines after start and before end, appended to
    // parent's children with their subtrees. An item deeper than
    // kMaxNestingLevels throws FileError.
    void readContentsLevel(int level, long start, long end, TZuTree& parent);
    void readIndexLevel(int level, long start, long end, TZuTree& parent);

  private:
    enum class LineKind { kOther, kItem, kListOpen, kListClose };
    enum class Tree { kContents, kIndex };

    void readLevel(Tree tree, int level, long start, long end, TZuTree& parent);
    std::unique_ptr<TZuTree> readItem(Tree tree, long line);
    void readImageNumber(TZuTree& node, long line);
    void findMatchingCloses();

    const SitemapLines& m_lines;
    std::filesystem::path m_file;
    std::vector<LineKind> m_kinds;
    // For each <ul> line, its </ul> line; the line count when it has none.
    std::vector<long> m_closes;
    SitemapRun& m_run;
};

}  // namespace corvinel::translator
