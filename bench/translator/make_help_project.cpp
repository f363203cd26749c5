// Makes a synthetic HTML Help Workshop project in the form Corvinel writes
// it: books nested to the given depth, every item with a page, a keyword
// index with the books' child lists, Shift_JIS names.
//   translator_make_project FOLDER ITEMS [LEVELS]
// writes FOLDER/Help.hhp, Help.hhc, Help.hhk and one page per item.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "text/files.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace {

using namespace corvinel;

std::string sjis(const std::string& utf8) {
    return text::utf8ToSjis(utf8).value();
}

struct Item {
    int number = 0;
    std::vector<Item> children;
};

// Depth first until `items` are made, each level with the same fan-out.
void fill(std::vector<Item>& level, int depth, int levels, int fanOut, int& made, int items) {
    for (int k = 0; k < fanOut && made < items; ++k) {
        Item item;
        item.number = ++made;
        if (depth + 1 < levels) {
            fill(item.children, depth + 1, levels, fanOut, made, items);
        }
        level.push_back(std::move(item));
    }
}

std::string page(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "2026121390%05d.htm", number);
    return name;
}

std::string title(const Item& item) {
    return sjis(item.children.empty() ? "トピック" + std::to_string(item.number) + " ソフトの表示"
                                      : "第" + std::to_string(item.number) + "章");
}

std::string keyword(const Item& item) {
    return sjis("キーワード" + std::to_string(item.number));
}

void contentsEntries(const std::vector<Item>& level, text::Lines& lines) {
    for (const Item& item : level) {
        lines.push_back("<LI><OBJECT type=\"text/sitemap\">");
        lines.push_back("<param name=\"Name\" value=\"" + title(item) + "\">");
        lines.push_back(std::string("<param name=\"ImageNumber\" value=\"") +
                        (item.children.empty() ? "11" : "1") + "\">");
        lines.push_back("<param name=\"Local\" value=\"" + page(item.number) + "\">");
        lines.push_back("</object>");
        if (!item.children.empty()) {
            lines.push_back("<UL>");
            contentsEntries(item.children, lines);
            lines.push_back("</UL>");
        }
    }
}

void indexEntries(const std::vector<Item>& level, text::Lines& lines) {
    for (const Item& item : level) {
        lines.push_back("<LI><OBJECT type=\"text/sitemap\">");
        lines.push_back("<param name=\"Name\" value=\"" + keyword(item) + "\">");
        if (!item.children.empty()) {
            lines.push_back("<param name=\"Name\" value=\"" + keyword(item) + "\">");
        }
        lines.push_back("<param name=\"Local\" value=\"" + page(item.number) + "\">");
        for (const Item& child : item.children) {
            lines.push_back("<param name=\"Name\" value=\"" + keyword(child) + "\">");
            lines.push_back("<param name=\"Local\" value=\"" + page(child.number) + "\">");
        }
        lines.push_back("</OBJECT>");
        indexEntries(item.children, lines);
    }
}

// Deterministic on every machine, unlike the standard distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<std::uint32_t>(m_state >> 32);
    }
    std::size_t below(std::size_t n) { return next() % n; }
    // Small numbers far more often than large ones, as words in a text.
    std::size_t skewed(std::size_t n) {
        const double u = (next() & 0xFFFFFF) / double(0x1000000);
        return static_cast<std::size_t>(n * u * u * u);
    }

  private:
    std::uint64_t m_state;
};

std::string sjisChar(unsigned lead, unsigned trail) {
    return {static_cast<char>(lead), static_cast<char>(trail)};
}

// A vocabulary of Shift_JIS words: kanji compounds, katakana loan words and
// Latin product words, so the full-text index meets a realistic variety.
std::vector<std::string> vocabulary() {
    Random random(20261213);
    std::vector<std::string> words;
    for (int i = 0; i < 4000; ++i) {
        std::string word;
        for (std::size_t n = 2 + random.below(2); n > 0; --n) {
            std::size_t trail = 0x40 + random.below(188);
            trail += trail >= 0x7F ? 1 : 0;
            word += sjisChar(0x89 + static_cast<unsigned>(random.below(15)),
                             static_cast<unsigned>(trail));
        }
        words.push_back(word);
    }
    for (int i = 0; i < 1500; ++i) {
        std::string word;
        for (std::size_t n = 2 + random.below(4); n > 0; --n) {
            std::size_t trail = 0x40 + random.below(86);
            trail += trail >= 0x7F ? 1 : 0;
            word += sjisChar(0x83, static_cast<unsigned>(trail));
        }
        words.push_back(word);
    }
    static const char* const latin[] = {
        "Corvinel", "HTML",    "Help",  "JavaScript", "Windows", "Linux", "browser", "project",
        "topic",    "keyword", "index", "frame",      "search",  "file",  "folder",  "Unicode"};
    for (const char* word : latin) {
        words.emplace_back(word);
    }
    return words;
}

std::string sentence(Random& random, const std::vector<std::string>& words) {
    static const std::vector<std::string> particles = {
        sjis("の"), sjis("を"), sjis("に"),   sjis("は"),     sjis("が"),
        sjis("で"), sjis("と"), sjis("から"), sjis("として"), sjis("について")};
    static const std::vector<std::string> endings = {sjis("します。"), sjis("です。"),
                                                     sjis("できます。"), sjis("を表示します。")};
    std::string text;
    for (std::size_t n = 4 + random.below(6); n > 0; --n) {
        text += words[random.skewed(words.size())];
        text += n > 1 ? particles[random.below(particles.size())] : endings[random.below(4)];
    }
    return text;
}

void writePages(const std::filesystem::path& folder, const std::vector<Item>& level, Random& random,
                const std::vector<std::string>& words) {
    for (const Item& item : level) {
        // About 3 KB, the size of a composed topic page.
        std::string body =
            "<html><head><meta http-equiv=\"Content-Type\" "
            "content=\"text/html; charset=Shift_JIS\"><title>" +
            title(item) + "</title></head><body><h1>" + title(item) + "</h1>\r\n";
        for (int paragraph = 0; paragraph < 17; ++paragraph) {
            body += "<p>";
            for (std::size_t n = 2 + random.below(2); n > 0; --n) {
                body += sentence(random, words);
            }
            body += "</p>\r\n";
        }
        body += "</body></html>\r\n";
        text::writeFileAtomic(folder / page(item.number), body);
        writePages(folder, item.children, random, words);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: translator_make_project FOLDER ITEMS [LEVELS]\n", stderr);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        const int items = std::atoi(argv[2]);
        const int levels = argc > 3 ? std::atoi(argv[3]) : 3;
        int fanOut = 1;
        for (;;) {
            long capacity = 0;
            long width = 1;
            for (int level = 0; level < levels; ++level) {
                width *= fanOut;
                capacity += width;
            }
            if (capacity >= items) {
                break;
            }
            ++fanOut;
        }
        std::vector<Item> roots;
        int made = 0;
        fill(roots, 0, levels, fanOut, made, items);

        text::createFolders(folder);
        const text::Lines head = {"<html>", "<head>", "<title>" + sjis("ベンチマーク") + "</title>",
                                  "</head>", "<body>"};
        text::Lines contents = head;
        contents.insert(contents.end(),
                        {"<OBJECT type=\"text/site properties\">",
                         "<param name=\"ImageType\" value=\"Folder\">",
                         "<param name=\"Window Styles\" value=\"0x800027\">", "</OBJECT>", "<UL>"});
        contentsEntries(roots, contents);
        contents.insert(contents.end(), {"</UL>", "</body>", "</html>"});
        text::writeLines(folder / "Help.hhc", contents);

        text::Lines index = head;
        index.push_back("<UL>");
        indexEntries(roots, index);
        index.insert(index.end(), {"</UL>", "</body>", "</html>"});
        text::writeLines(folder / "Help.hhk", index);

        text::writeLines(
            folder / "Help.hhp",
            {"[OPTIONS]", "Auto Index=Yes", "Binary Index=Yes", "Compiled file=Help.chm",
             "Contents file=Help.hhc", "Index file=Help.hhk", "Default topic=" + page(1),
             "Language=0x0411 Japanese", "Title=" + sjis("ベンチマーク"), ""});
        Random random(1);
        writePages(folder, roots, random, vocabulary());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "translator_make_project: %s\n", error.what());
        return 1;
    }
    return 0;
}
