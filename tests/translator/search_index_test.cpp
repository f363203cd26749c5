#include "translator/search_index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "support/temp_folder.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text_output.h"
#include "translator/page_template.h"

namespace corvinel::translator {
namespace {

using testing::sjis;

struct TestPage {
    std::string address;
    std::string title;  // empty: the page's own <title>
    std::string html;   // Shift_JIS
};

std::string body(std::string_view utf8) {
    return sjis("<html><head><title>T</title></head><body>" + std::string(utf8) + "</body></html>");
}

// The pages found for each query, by the search page's own script in Node;
// with no queries, each page's "title|excerpt" as the script decodes them.
std::vector<std::string> search(const std::vector<TestPage>& pages,
                                const std::vector<std::string>& queries) {
    SearchIndex index;
    for (const TestPage& page : pages) {
        index.addPage(page.address, page.title, page.html);
    }
    TextOutput script;
    index.write(script);
    const testing::TempFolder folder;
    const std::string indexText = script.text();
    EXPECT_TRUE(std::all_of(indexText.begin(), indexText.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    folder.write("search_index.js", indexText);
    folder.write("search.js", loadTemplate("SEARCHSCRIPT"));
    std::string lines;
    for (const std::string& query : queries) {
        lines += query + "\n";
    }
    folder.write("queries.txt", lines);

    const std::string command = "node '" SEARCH_QUERY_SCRIPT "' '" + folder.path().string() + "'" +
                                (queries.empty() ? " texts" : "") + " 2>&1";
    const std::unique_ptr<FILE, int (*)(FILE*)> node(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, node.get())) > 0;) {
        output.append(buffer, n);
    }
    return text::splitLines(output);
}

TEST(SearchIndex, FindsPagesByJapaneseCharactersAndLatinWordsMostRelevantFirst) {
    const std::vector<TestPage> pages = {
        {"p0", "概要", body("<p>このソフトは全文検索を行います。</p>")},
        {"p1", "検索の使い方", body("<p>キーワードを入力します。</p>")},
        {"p2", "太字",
         body("<p><b>検</b>索できる言葉</p><script>var s = '秘密';</script>"
              "<!-- コメント --><style>p { font: 'スタイル'; }</style>")},
        {"p3", "英語", body("<p>Corvinel HELP<br>Browser データ</p>")},
        {"p4", "半角", body("<p>ｶﾀｶﾅ と ＡＢＣ全角</p>")},
        {"p5", "参照", body("<p>&#x691C;&#35388; &lt;tag&gt; R&amp;D</p>")},
        {"p6", "", sjis("<html><head><title>空の頁</title></head><body><img src=a.gif></body>")},
        {"p7", "繰り返し", body("<h1>検索と</h1><p>検索</p>")},
        {"p8", "区切り", body("<p>全文</p><p>検索</p><div>Corv</div>inel")},
    };
    const struct {
        std::string query;
        std::string found;
    } cases[] = {
        {"全文検索", "p0"},           // a word inside a sentence
        {"検索", "p1 p7 p0 p2 p8"},   // title first, then a page holding it twice
        {"検", "p1 p7 p0 p2 p5 p8"},  // one character
        {"カタカナ", "p4"},           // half-width text, full-width query
        {"ﾃﾞｰﾀ", "p3"},               // half-width query with its voiced mark
        {"abc", "p4"},                // full-width letters
        {"CORVINEL", "p3"},           // letter case
        {"corv", "p3 p8"},            // a word's start; a tag between blocks splits
        {"elp", ""},                  // never inside a word
        {"browser データ", "p3"},     // every term, across a line break
        {"秘密", ""},                 // scripts, comments and styles are no text
        {"コメント", ""},
        {"スタイル", ""},
        {"検証", "p5"},  // character references
        {"tag", "p5"},
        {"r&d", "p5"},
        {"空の頁", "p6"},  // a page without text, found by its own title
        {"。、", ""},      // nothing to look for
    };
    std::vector<std::string> queries;
    for (const auto& c : cases) {
        queries.push_back(c.query);
    }
    const std::vector<std::string> found = search(pages, queries);
    ASSERT_EQ(found.size(), std::size(cases)) << text::joinLines(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i], cases[i].found) << cases[i].query;
    }
}

TEST(SearchIndex, ListsOfThousandsOfPagesComeBackWhole) {
    // Long gaps and dense runs both go through the Rice codes.
    std::vector<TestPage> pages;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string address = "p" + std::to_string(i);
        const bool holds = i % 7 == 0 || i == 2999 || (i > 1000 && i < 1100);
        pages.push_back({address, "x", body(holds ? "蛍光灯" : "電球")});
        if (holds) {
            expected += (expected.empty() ? "" : " ") + address;
        }
    }
    EXPECT_EQ(search(pages, {"蛍光灯"}), std::vector<std::string>{expected});
}

TEST(SearchIndex, OneCharacterStartingManyPairsFindsItsPagesByItsOwnList) {
    // 20 characters after 検: more pairs than the script reads one by one.
    std::vector<TestPage> pages;
    const std::string after = "一二三四五六七八九十百千万円上下左右前後";
    for (int i = 0; i < 20; ++i) {
        const std::string pair = "検" + after.substr(static_cast<std::size_t>(i) * 3, 3);
        pages.push_back({"p" + std::to_string(i), "x", body(i == 5 ? pair + "。" + pair : pair)});
    }
    pages.push_back({"none", "x", body("索引")});
    pages.push_back({"end", "x", body("末尾の検")});
    EXPECT_EQ(search(pages, {"検"}),
              std::vector<std::string>{"p5 p0 p1 p2 p3 p4 p6 p7 p8 p9 p10 p11 p12 p13 p14 p15 "
                                       "p16 p17 p18 p19 end"});
}

TEST(SearchIndex, TitlesAndExcerptsOfThousandsOfCharactersComeBackWhole) {
    // Rare characters take two and three digits; ASCII, the digits' own
    // characters, quote and backslash included.
    std::vector<TestPage> pages;
    std::vector<std::string> expected;
    for (int i = 0; i < 400; ++i) {
        std::string title;
        for (int k = 0; k < 6; ++k) {
            const int n = i * 6 + k;  // 2400 kanji from 0x8940 on
            const int trail = 0x40 + n % 188;
            title += text::sjisToUtf8(std::string{static_cast<char>(0x89 + n / 188),
                                                  static_cast<char>(trail + (trail >= 0x7F))});
        }
        const std::string excerpt = "a\\\"b !~{} " + std::to_string(i);
        title += "𠀋";
        pages.push_back({"p", title, body(excerpt)});
        expected.push_back(title + "|" + excerpt);
    }
    EXPECT_EQ(search(pages, {}), expected);
}

TEST(SearchIndex, PagesReadInAnyOrderAreWrittenInTheOrderListed) {
    // Pages come from the copies as copied; the index lists them in tree
    // order, and a page read but never listed leaves no trace.
    const std::vector<TestPage> pages = {
        {"p0", "表示", body("<p>表示の設定 Corvinel</p>")},
        {"p1", "", sjis("<html><head><title>設定</title></head><body>設定を表示</body>")},
        {"p2", "検索", body("<p>表示 corvinel</p>")},
    };
    const auto written = [](SearchIndex& index) {
        TextOutput script;
        index.write(script);
        return script.text();
    };
    SearchIndex inOrder;
    for (const TestPage& page : pages) {
        inOrder.addPage(page.address, page.title, page.html);
    }
    const std::string expected = written(inOrder);
    const struct {
        const char* name;
        std::vector<int> readOrder;  // -1: a page read and left unlisted
    } cases[] = {{"each read once", {2, 0, 1}}, {"one left unlisted", {1, -1, 2, 0}}};
    for (const auto& c : cases) {
        SearchIndex index;
        std::vector<std::uint32_t> read(pages.size());
        for (const int page : c.readOrder) {
            const std::uint32_t number =
                index.readPage(page < 0 ? body("表示しない余分 corvinel") : pages[page].html);
            if (page >= 0) {
                read[page] = number;
            }
        }
        for (std::size_t page = 0; page < pages.size(); ++page) {
            index.listPage(read[page], pages[page].address, pages[page].title);
        }
        EXPECT_EQ(written(index), expected) << c.name;
    }
}

TEST(SearchIndex, PagesTurnedAroundInManyRunsGiveTheSameIndex) {
    // Runs of one entry: each run holds the few pages its terms allow, so
    // the lists are gathered from many runs, read out of order, some pages
    // left unlisted between them.
    std::vector<std::string> pages;
    for (int i = 0; i < 40; ++i) {
        const std::string words[] = {"表示", "設定", "検索", "画面", "word", "more"};
        std::string text;
        for (int w = 0; w < 6; ++w) {
            if ((i >> (w % 3)) % (w + 2) == 0) {
                text += words[w] + (w % 2 == 0 ? "の" : " ");
            }
        }
        pages.push_back(body("<p>" + text + std::to_string(i) + "</p>"));
    }
    const auto address = [](std::size_t page) { return "html/" + std::to_string(page) + ".htm"; };
    SearchIndex inOrder;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        inOrder.addPage(address(page), "", pages[page]);
    }
    TextOutput expected;
    inOrder.write(expected);

    SearchIndex inRuns(1);
    std::vector<std::uint32_t> read(pages.size());
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::size_t page = (n * 7) % pages.size();
        read[page] = inRuns.readPage(pages[page]);
        if (n % 5 == 0) {
            inRuns.readPage(body("<p>表示しない余分 word</p>"));
        }
    }
    for (std::size_t page = 0; page < pages.size(); ++page) {
        inRuns.listPage(read[page], address(page), "");
    }
    TextOutput written;
    inRuns.write(written);
    EXPECT_EQ(written.text(), expected.text());

    inRuns.listPage(read[3], address(3), "");
    TextOutput twice;
    EXPECT_THROW(inRuns.write(twice), std::logic_error);
    EXPECT_THROW(inRuns.listPage(1000, "x.htm", "x"), std::out_of_range);  // never read
}

TEST(PageText, TakesTheTitleAndAnExcerptWithBlanksCollapsed) {
    class Ignore final : public TermSink {
        void pairs(std::span<const std::uint32_t>) override {}
        void word(std::string_view) override {}
    } ignore;
    const PageText text =
        readPageText(sjis("<html><head><title> 題 &amp; 名 </title><script>x()</script></head>"
                          "<body><h1>見出し</h1>\r\n<p>本文　の\t始め&nbsp;です</p></body></html>"),
                     ignore, 12);
    EXPECT_EQ(text.title, "題 & 名");
    EXPECT_EQ(text.excerpt, "見出し 本文 の 始め");
}

}  // namespace
}  // namespace corvinel::translator
