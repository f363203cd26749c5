/*
 * Reads an HTML Help sitemap into a tree of TZuTree nodes. SitemapLines keeps the file's bytes and
 * trimmed views of its lines. The reader first sorts every line into item start, <ul>, </ul> or
 * other, and pairs each <ul> with its </ul>, so readLevel can walk one level's range of lines and
 * jump over nested lists. sitemapParam finds an item's parameters by scanning from its line to its
 * </object>. Ids, page copies and the pictures already written live in the shared SitemapRun.
 */
#include "translator/sitemap_reader.h"

#include <charconv>

#include "markup/character_references.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "translator/resource_images.h"

namespace corvinel::translator {

namespace {

constexpr int kFallbackImage = 9;  // the page with a question mark

// Only the first prefix.size() bytes are compared; a line shorter than the prefix never matches.
bool startsWithIgnoreCase(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() &&
           text::equalsIgnoreCase(line.substr(0, prefix.size()), prefix);
}

bool isEndObject(std::string_view line) {
    return text::equalsIgnoreCase(line, "</object>");
}

// A decimal integer and nothing else.
std::optional<int> decimal(std::string_view text) {
    // from_chars takes no leading '+', so it is dropped first: "+7" gives 7, a lone "+" becomes
    // empty and gives nothing, and "-3" parses to -3, which the caller's range check rejects.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text, a value beyond int's range, or trailing bytes such as "12a" give no value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

SitemapLines::SitemapLines(std::string bytes) : m_bytes(std::move(bytes)) {
    text::forEachLine(m_bytes, [this](std::string_view line) {
        // The views point into m_bytes, which this object owns, so they live exactly as long as it
        // does.
        m_lines.push_back(text::trim(line));
        return true;
    });
}

SitemapLines SitemapLines::read(const std::filesystem::path& file) {
    return SitemapLines(text::readFile(file));
}

std::string_view sitemapParam(std::size_t item, std::string_view name, const SitemapLines& lines) {
    constexpr std::string_view kParamStart = "<param name=\"";
    for (std::size_t a = item; a < lines.size(); ++a) {
        const std::string_view line = lines[a];
        if (isEndObject(line)) {
            return {};
        }
        // The prefix is <param name=" NAME ": the quote after the name is the
        // cheapest part to look at first.
        const std::size_t nameEnd = kParamStart.size() + name.size();
        // For <param name="Name" value="Intro">, kParamStart is 13 bytes and the name 4, so
        // nameEnd is 17, where the quote closing the name stands. The value search starts at 18
        // and yields Intro.
        if (line.size() <= nameEnd || line[nameEnd] != '"' ||
            !startsWithIgnoreCase(line, kParamStart) ||
            !text::equalsIgnoreCase(line.substr(kParamStart.size(), name.size()), name)) {
            continue;
        }
        // A double quote is never part of a double-byte character.
        const auto open = line.find('"', nameEnd + 1);
        if (open == std::string_view::npos) {
            continue;
        }
        const auto close = line.find('"', open + 1);
        // A line with an opening quote but no closing one is skipped, and the search goes on
        // through later lines of the item.
        if (close != std::string_view::npos) {
            return line.substr(open + 1, close - open - 1);
        }
    }
    return {};
}

SitemapReader::SitemapReader(const SitemapLines& lines, std::filesystem::path file, SitemapRun& run)
    : m_lines(lines), m_file(std::move(file)), m_run(run) {
    m_kinds.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        LineKind kind = LineKind::kOther;
        // Lines are matched whole after trimming, in any letter case, so an object tag with other
        // spacing or attributes is not an item.
        if (text::equalsIgnoreCase(line, "<li><object type=\"text/sitemap\">")) {
            kind = LineKind::kItem;
        } else if (text::equalsIgnoreCase(line, "<ul>")) {
            kind = LineKind::kListOpen;
        } else if (text::equalsIgnoreCase(line, "</ul>")) {
            kind = LineKind::kListClose;
        }
        m_kinds.push_back(kind);
    }
    findMatchingCloses();
}

void SitemapReader::readContentsLevel(int level, long start, long end, TZuTree& parent) {
    readLevel(Tree::kContents, level, start, end, parent);
}

void SitemapReader::readIndexLevel(int level, long start, long end, TZuTree& parent) {
    readLevel(Tree::kIndex, level, start, end, parent);
}

void SitemapReader::readLevel(Tree tree, int level, long start, long end, TZuTree& parent) {
    const long lineCount = static_cast<long>(m_lines.size());
    TZuTree* last = nullptr;
    long i = start;
    // i is raised before each test, so the lines read are start+1 through end-1; start and end
    // themselves are the enclosing <ul> and </ul>.
    while (i < end - 1) {
        ++i;
        if (m_kinds[static_cast<std::size_t>(i)] != LineKind::kItem) {
            continue;
        }
        if (level >= kMaxNestingLevels) {
            throw text::FileError(m_file, "項目の入れ子が" + std::to_string(kMaxNestingLevels) +
                                              "階層を超えています");
        }
        const long itemLine = i;
        auto node = readItem(tree, itemLine);
        node->Level = level;
        node->Parent = &parent;
        // The nested list may lie anywhere before the next item of the file.
        for (long j = i + 1; j < lineCount; ++j) {
            const LineKind kind = m_kinds[static_cast<std::size_t>(j)];
            if (kind == LineKind::kItem) {
                break;
            }
            if (kind == LineKind::kListOpen) {
                if (tree == Tree::kContents) {
                    // The item's picture is handled before its children are read, so its picture
                    // work comes before theirs.
                    readImageNumber(*node, itemLine);
                }
                const long close = m_closes[static_cast<std::size_t>(j)];
                readLevel(tree, level + 1, j, close, *node);
                // Reading resumes after the </ul>. For a <ul> without one, close is the line
                // count, so the nested level reads to the end of the file and this level stops.
                i = close;
                break;
            }
        }
        // This reads the picture of items that got none before a nested list, above all those
        // without one.
        if (tree == Tree::kContents && node->ImageNumber == -1) {
            readImageNumber(*node, itemLine);
        }
        last = node.get();
        parent.Children.push_back(std::move(node));
    }
    // Only the contents tree marks its last child; index nodes keep IsLast as it was.
    if (tree == Tree::kContents && last != nullptr) {
        last->IsLast = true;
    }
}

std::unique_ptr<TZuTree> SitemapReader::readItem(Tree tree, long line) {
    auto node = std::make_unique<TZuTree>();
    // The counter is shared through the run, so ids keep rising across the contents and the index.
    node->Id = ++m_run.nodeCounter;
    const auto index = static_cast<std::size_t>(line);
    node->Name = sitemapParam(index, "Name", m_lines);
    static const std::string topic = text::sjisLiteral("トピック");
    static const std::string keyword = text::sjisLiteral("キーワード");
    static const std::string analysing = text::sjisLiteral("を解析しています。");
    m_run.console.line({tree == Tree::kContents ? topic : keyword, node->Name, analysing});
    // A file name, which the writer escaped as markup; a name stays markup.
    const std::string local =
        markup::decodeCharacterReferences(sitemapParam(index, "Local", m_lines));
    if (!local.empty()) {
        m_run.pages.add(local);
        // 5 is the length of the "html\\" prefix.
        node->Local.reserve(5 + local.size());
        node->Local.append("html\\").append(local);
    }
    return node;
}

void SitemapReader::readImageNumber(TZuTree& node, long line) {
    const auto value =
        decimal(sitemapParam(static_cast<std::size_t>(line), "ImageNumber", m_lines));
    int number = value.value_or(kFallbackImage);
    // Unparsable or out-of-range values such as "0", "43" or "abc" all become picture 9.
    if (number < 1 || number > 42) {
        number = kFallbackImage;
    }
    node.ImageNumber = number;
    // Bits 1 … 42 are used, indexed by picture number, and bit 0 is never set. Each picture is
    // written at most once a run.
    if (m_run.picturesInPlace.test(static_cast<std::size_t>(number))) {
        return;
    }
    writeResourceImage(
        "IDR_GIF" + std::to_string(number + 9),
        m_run.outputFolder / "Images" / ("treeimages_" + std::to_string(number - 1) + ".gif"),
        m_run.console);
    m_run.picturesInPlace.set(static_cast<std::size_t>(number));
}

void SitemapReader::findMatchingCloses() {
    const long lineCount = static_cast<long>(m_lines.size());
    // Every line starts at the line count, and that value stays for a <ul> left unclosed.
    m_closes.assign(m_lines.size(), lineCount);
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < m_kinds.size(); ++k) {
        if (m_kinds[k] == LineKind::kListOpen) {
            open.push_back(k);
        } else if (m_kinds[k] == LineKind::kListClose && !open.empty()) {
            m_closes[open.back()] = static_cast<long>(k);
            open.pop_back();
        }
    }
}

}  // namespace corvinel::translator
