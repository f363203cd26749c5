// Makes a synthetic HTML Help Workshop project in the form Corvinel writes
// it: books nested to the given depth, every item with a page, a keyword
// index with the books' child lists, Shift_JIS names.
//   translator_make_project FOLDER ITEMS [LEVELS]
// writes FOLDER/Help.hhp, Help.hhc, Help.hhk and one page per item.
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

void writePages(const std::filesystem::path& folder, const std::vector<Item>& level) {
    // About 3 KB, the size of a composed topic page.
    static const std::string paragraph =
        sjis("<p>この段落はベンチマーク用の本文です。表示の設定やソフトの使い方を説明します。</p>");
    for (const Item& item : level) {
        std::string body =
            "<html><head><meta http-equiv=\"Content-Type\" "
            "content=\"text/html; charset=Shift_JIS\"><title>" +
            title(item) + "</title></head><body><h1>" + title(item) + "</h1>\r\n";
        for (int i = 0; i < 30; ++i) {
            body += paragraph + "\r\n";
        }
        body += "</body></html>\r\n";
        text::writeFileAtomic(folder / page(item.number), body);
        writePages(folder, item.children);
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
        writePages(folder, roots);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "translator_make_project: %s\n", error.what());
        return 1;
    }
    return 0;
}
