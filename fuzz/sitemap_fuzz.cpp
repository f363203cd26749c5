// Any sitemap reads into trees whose menu and keyword lines match them: one
// menu line per item plus a closing line per branch, one keyword line per
// index item, and no name ever opens a tag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "text/file_error.h"
#include "text/lines.h"
#include "translator/page_lines.h"
#include "translator/sitemap_reader.h"

namespace {

using namespace corvinel;
namespace fs = std::filesystem;

struct Counts {
    std::size_t items = 0;
    std::size_t branches = 0;
};

void count(const translator::TZuTree& node, Counts& counts) {
    for (const auto& child : node.Children) {
        ++counts.items;
        counts.branches += child->Children.empty() ? 0 : 1;
        count(*child, counts);
    }
}

// The lines a page writer writes for the tree.
class Gathered final : public translator::PageOutput {
  public:
    std::string text;

  private:
    void take(std::string_view piece) override { text.append(piece); }
};

text::Lines written(const translator::TZuTree& tree,
                    void (*write)(const translator::TZuTree&, translator::PageOutput&)) {
    Gathered out;
    write(tree, out);
    out.flush();
    return text::splitLines(out.text);
}

const fs::path& scratchFolder() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / "corvinel-sitemap-fuzz";
        fs::create_directories(path / "out" / "html");
        fs::create_directories(path / "out" / "Images");
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const translator::SitemapLines lines(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    translator::Console console(out, translator::CodeSet::kShiftJis);
    translator::PageCopies pages(scratchFolder() / "project", scratchFolder() / "out" / "html");
    translator::SitemapRun run(console, pages, scratchFolder() / "out");
    translator::SitemapReader reader(lines, "fuzz.hhc", run);
    const long end = static_cast<long>(lines.size());

    translator::TZuTree contents;
    try {
        reader.readContentsLevel(0, -1, end, contents);
    } catch (const text::FileError&) {
        return 0;  // nested too deep: refused
    }
    const text::Lines menu = written(contents, translator::writeMenuItems);
    const text::Lines script = written(contents, translator::writeMenuScript);
    Counts counts;
    count(contents, counts);
    if (menu.size() != counts.items + counts.branches || script.size() != counts.branches) {
        std::abort();
    }

    translator::TZuTree index;
    reader.readIndexLevel(0, -1, end, index);
    const text::Lines keywords = written(index, translator::writeKeywords);
    Counts indexCounts;
    count(index, indexCounts);
    if (keywords.size() != indexCounts.items) {
        std::abort();
    }
    for (const auto& line : keywords) {
        // "<div id=", "<a href=", "</a>", "</div>": the only tags of a line.
        std::size_t tags = 0;
        for (const char c : line) {
            tags += c == '<' ? 1 : 0;
        }
        if (tags != 2 && tags != 4) {
            std::abort();
        }
    }
    return 0;
}
