// Makes a synthetic HTML Help Workshop project in the form Corvinel writes
// it: books nested to the given depth, every item with a page, a keyword
// index with the books' child lists, Shift_JIS names.
//   translator_make_project FOLDER ITEMS [LEVELS [manual|random]]
// writes FOLDER/Help.hhp, Help.hhc, Help.hhk and one page per item. The
// pages' text is manual-like Japanese (real words of software manuals,
// compounds of them, particles and set phrases, as a manual repeats them),
// or with "random" words of random kanji and katakana: far more distinct
// character pairs than any real text, the worst case of the search index.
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

// Converts this file's UTF-8 literals to Shift_JIS for the written files. The result is taken with
// value() and no check, and every call runs inside main's try, so an exception from it is reported
// by main's catch, which prints it and returns 1.
std::string sjis(const std::string& utf8) {
    return text::utf8ToSjis(utf8).value();
}

// One contents item: number is its place in depth-first order, counted from 1. An item with
// children is written as a book, one without as a page topic.
struct Item {
    int number = 0;
    std::vector<Item> children;
};

// Depth first until `items` are made, each level with the same fan-out.
void fill(std::vector<Item>& level, int depth, int levels, int fanOut, int& made, int items) {
    // Numbers are given before recursing, so they run in preorder. With fanOut 2 and levels 2, the
    // first root is 1, its children are 2 and 3, and the second root is 4. Once made reaches
    // items, every enclosing loop stops too, so the last branches stay partial.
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
    // Page file name: a fixed prefix and the number padded to five digits, so item 7 gets a name
    // ending in 00007.htm. Contents, index, default topic and pages all take names from here, so
    // they match.
    std::snprintf(name, sizeof name, "2026121390%05d.htm", number);
    return name;
}

// Leaves and books get different title forms, and each carries the item's number, so every title
// is distinct.
std::string title(const Item& item) {
    return sjis(item.children.empty() ? "トピック" + std::to_string(item.number) + " ソフトの表示"
                                      : "第" + std::to_string(item.number) + "章");
}

std::string keyword(const Item& item) {
    return sjis("キーワード" + std::to_string(item.number));
}

// Writes the nested list of the contents file. Each item gets one sitemap object, and a book gets
// a UL holding its children, written by the recursion, so the file's nesting follows the Item
// tree. Leaves get ImageNumber 11 and books get 1.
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

// Each item gets one index entry named by its keyword. A book's entry repeats the Name, then adds
// one Name and Local pair per child. The recursion then gives each child its own entry as well, so
// a child's page appears under its parent's keyword and under its own.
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
    // Xorshift step on 64 bits with shifts 13, 7 and 17, returning the upper 32 bits. The same
    // seed gives the same sequence, so the same arguments write the same files on every run.
    std::uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<std::uint32_t>(m_state >> 32);
    }
    // Result in 0..n-1 by remainder, so n must not be zero.
    std::size_t below(std::size_t n) { return next() % n; }
    // Small numbers far more often than large ones, as words in a text.
    std::size_t skewed(std::size_t n) {
        // u takes 24 random bits scaled into [0,1), so n*u^3 stays below n. Cubing pulls draws
        // low: half of all draws have u below 0.5, and these give an index below n/8.
        const double u = (next() & 0xFFFFFF) / double(0x1000000);
        return static_cast<std::size_t>(n * u * u * u);
    }

  private:
    std::uint64_t m_state;
};

// Builds one two-byte character from its lead and trail byte values.
std::string sjisChar(unsigned lead, unsigned trail) {
    return {static_cast<char>(lead), static_cast<char>(trail)};
}

// Words of random kanji and katakana, and Latin product words.
std::vector<std::string> randomVocabulary() {
    Random random(20261213);
    std::vector<std::string> words;
    // Makes 4000 words of two or three characters. Leads run from 0x89 to 0x97, from below(15).
    // Trails come from below(188) plus 0x40, which gives 0x40 to 0xFB; every value from 0x7F up
    // then moves one higher, so 0x7F is skipped and the top becomes 0xFC.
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
    // Makes 1500 words of two to five characters, all with lead 0x83. Trails run from 0x40 to 0x95
    // before the same shift past 0x7F, so they reach at most 0x96.
    for (int i = 0; i < 1500; ++i) {
        std::string word;
        for (std::size_t n = 2 + random.below(4); n > 0; --n) {
            std::size_t trail = 0x40 + random.below(86);
            trail += trail >= 0x7F ? 1 : 0;
            word += sjisChar(0x83, static_cast<unsigned>(trail));
        }
        words.push_back(word);
    }
    // Latin words stay ASCII and go last. Since sentence favours low indices, they are drawn far
    // less often than the words before them.
    static const char* const latin[] = {
        "Corvinel", "HTML",    "Help",  "JavaScript", "Windows", "Linux", "browser", "project",
        "topic",    "keyword", "index", "frame",      "search",  "file",  "folder",  "Unicode"};
    for (const char* word : latin) {
        words.emplace_back(word);
    }
    return words;
}

// Words of software manuals, their compounds (as Japanese forms them:
// 表示設定, ファイル名) and Latin product words, the common ones first.
std::vector<std::string> manualVocabulary() {
    static const char* const kanji[] = {
        "表示",     "設定",     "画面",     "操作",     "機能",     "選択",     "入力", "出力",
        "保存",     "削除",     "追加",     "変更",     "編集",     "作成",     "実行", "終了",
        "開始",     "起動",     "確認",     "指定",     "検索",     "置換",     "印刷", "文書",
        "項目",     "一覧",     "名前",     "場合",     "方法",     "手順",     "説明", "詳細",
        "情報",     "内容",     "形式",     "種類",     "対象",     "範囲",     "位置", "順序",
        "状態",     "既定",     "初期",     "文字",     "文字列",   "記号",     "番号", "日付",
        "時刻",     "時間",     "容量",     "領域",     "階層",     "構成",     "管理", "登録",
        "解除",     "有効",     "無効",     "必要",     "可能",     "自動",     "手動", "通常",
        "一部",     "全体",     "複数",     "最初",     "最後",     "前回",     "次回", "以下",
        "以上",     "左側",     "右側",     "上部",     "下部",     "中央",     "外部", "内部",
        "標準",     "独自",     "任意",     "新規",     "既存",     "参照",     "移動", "複写",
        "貼り付け", "切り取り", "取り消し", "繰り返し", "読み込み", "書き込み", "書式", "見出し",
        "本文",     "段落",     "改行",     "太字",     "斜体",     "下線",     "背景", "画像",
        "図形",     "表",       "枠線",     "行",       "列",       "幅",       "高さ", "大きさ",
        "拡大",     "縮小",     "回転",     "整列",     "配置",     "余白",     "目次", "索引",
        "用語",     "付録",     "章",       "節",       "利用者",   "管理者",   "権限", "環境",
        "互換性",   "動作",     "処理",     "結果",     "警告",     "原因",     "対処", "解決",
        "問題",     "注意",     "制限",     "条件",     "規則",     "構文",     "引数", "命令",
        "変数",     "関数",     "言語",     "翻訳",     "変換",     "圧縮",     "展開", "転送",
        "接続",     "切断",     "通信",     "送信",     "受信",     "更新",     "同期", "履歴",
        "記録",     "一時",     "作業",     "完了",     "中止",     "再開",     "待機", "応答",
        "要求",     "承認",     "認証",     "暗号化",   "署名",     "証明書",   "安全", "保護",
        "復元",     "初期化",   "再起動",   "導入",     "構築",     "公開",     "共有", "配布",
        "製品",     "最新",     "対応",     "推奨",     "必須",     "全文",     "単語", "候補",
        "分類",     "整理",     "比較",     "差分",     "統合",     "分割",     "結合", "挿入",
        "置き換え", "並べ替え", "絞り込み", "色",       "線",       "点",       "面",   "枠",
        "欄",       "値",       "数",       "量",       "型",       "元",       "先",   "例",
        "他"};
    static const char* const katakana[] = {"ファイル",
                                           "フォルダー",
                                           "ウィンドウ",
                                           "メニュー",
                                           "ツールバー",
                                           "ボタン",
                                           "ダイアログ",
                                           "タブ",
                                           "リスト",
                                           "ツリー",
                                           "アイコン",
                                           "テキスト",
                                           "フォント",
                                           "サイズ",
                                           "スタイル",
                                           "テーマ",
                                           "テンプレート",
                                           "プロジェクト",
                                           "トピック",
                                           "ページ",
                                           "リンク",
                                           "キーワード",
                                           "インデックス",
                                           "コンパイル",
                                           "ヘルプ",
                                           "ブラウザー",
                                           "エディター",
                                           "ソース",
                                           "タグ",
                                           "オプション",
                                           "プロパティ",
                                           "パス",
                                           "ドライブ",
                                           "ネットワーク",
                                           "サーバー",
                                           "データ",
                                           "レコード",
                                           "フィールド",
                                           "コマンド",
                                           "ショートカット",
                                           "キー",
                                           "マウス",
                                           "クリック",
                                           "ダブルクリック",
                                           "ドラッグ",
                                           "ドロップ",
                                           "スクロール",
                                           "カーソル",
                                           "チェックボックス",
                                           "ステータスバー",
                                           "パネル",
                                           "フレーム",
                                           "レイアウト",
                                           "プレビュー",
                                           "モード",
                                           "バージョン",
                                           "インストール",
                                           "エラー",
                                           "メッセージ",
                                           "ログ",
                                           "バックアップ",
                                           "パスワード",
                                           "ユーザー",
                                           "システム",
                                           "アプリケーション",
                                           "プログラム",
                                           "スクリプト",
                                           "マクロ",
                                           "ツール",
                                           "キャプチャ",
                                           "イメージ",
                                           "カラー",
                                           "クリップボード",
                                           "ダウンロード",
                                           "ライセンス"};
    static const char* const latin[] = {
        "Corvinel", "HTML",    "Help",  "JavaScript", "Windows", "Linux", "browser", "project",
        "topic",    "keyword", "index", "frame",      "search",  "file",  "folder",  "Unicode",
        "CSS",      "XML",     "URL",   "Shift_JIS",  "UTF-8",   "Ctrl",  "Shift",   "Enter"};
    std::vector<std::string> words;
    // The kanji words come first and the katakana after them, all converted to Shift_JIS. Together
    // they make up the simple words counted below.
    for (const char* word : kanji) {
        words.push_back(sjis(word));
    }
    for (const char* word : katakana) {
        words.push_back(sjis(word));
    }
    // Compounds of two words, each pair once: far fewer than all pairs,
    // as a manual uses a few thousand.
    Random random(20261213);
    const std::size_t simple = words.size();
    // Each compound joins two simple words picked independently. Picks stay below simple, so a
    // compound is never built from another compound.
    for (int i = 0; i < 3000; ++i) {
        words.push_back(words[random.below(simple)] + words[random.below(simple)]);
    }
    // Simple words are the common ones: mix them to the front.
    for (std::size_t i = 0; i < simple; ++i) {
        // step is words.size() / simple by integer division. Swap i trades slot i with slot i
        // times step, so entries from further back, compounds among them, move into the first
        // slots. The entries displaced from there land at multiples of step. The swaps run in
        // order, so a slot may be moved more than once, and slot 0 swaps with itself.
        std::swap(words[i], words[i * (words.size() / simple)]);
    }
    for (const char* word : latin) {
        // Each Latin word is inserted at a random place in the first quarter of the list as it
        // stands at that moment, where skewed draws fall most often.
        words.insert(words.begin() + static_cast<long>(random.below(words.size() / 4)), word);
    }
    return words;
}

std::string sentence(Random& random, const std::vector<std::string>& words) {
    // Static, so these conversions run once, on the first call, inside main's try.
    static const std::vector<std::string> particles = {
        sjis("の"), sjis("を"), sjis("に"),   sjis("は"),     sjis("が"),
        sjis("で"), sjis("と"), sjis("から"), sjis("として"), sjis("について")};
    static const std::vector<std::string> endings = {
        sjis("します。"),           sjis("です。"),
        sjis("できます。"),         sjis("を表示します。"),
        sjis("をクリックします。"), sjis("を選択します。"),
        sjis("が表示されます。"),   sjis("を参照してください。"),
        sjis("してください。"),     sjis("ことがあります。"),
        sjis("になります。"),       sjis("必要があります。")};
    std::string text;
    // Each sentence has four to nine words. Every word but the last is followed by a particle, and
    // the last takes a sentence ending. Words are drawn with skewed, so entries near the front of
    // the list recur most.
    for (std::size_t n = 4 + random.below(6); n > 0; --n) {
        text += words[random.skewed(words.size())];
        text += n > 1 ? particles[random.below(particles.size())]
                      : endings[random.below(endings.size())];
    }
    return text;
}

void writePages(const std::filesystem::path& folder, const std::vector<Item>& level, Random& random,
                const std::vector<std::string>& words) {
    // Pages are written in the same preorder as the numbering, all from one Random, so each page's
    // text depends on every page written before it.
    for (const Item& item : level) {
        // About 3 KB, the size of a composed topic page.
        std::string body =
            "<html><head><meta http-equiv=\"Content-Type\" "
            "content=\"text/html; charset=Shift_JIS\"><title>" +
            title(item) + "</title></head><body><h1>" + title(item) + "</h1>\r\n";
        // Paragraphs of two or three sentences are added until the body reaches 3200 bytes. A page
        // therefore ends at that size plus up to one paragraph and the closing tags.
        while (body.size() < 3200) {
            body += "<p>";
            for (std::size_t n = 2 + random.below(2); n > 0; --n) {
                body += sentence(random, words);
            }
            body += "</p>\r\n";
        }
        body += "</body></html>\r\n";
        text::writeFileAtomic(folder / page(item.number), body);
        // Children are written after their parent's own page, which keeps the preorder.
        writePages(folder, item.children, random, words);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: translator_make_project FOLDER ITEMS [LEVELS [manual|random]]\n",
                   stderr);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        // items and levels come from atoi, so text that is not a number reads as 0.
        const int items = std::atoi(argv[2]);
        const int levels = argc > 3 ? std::atoi(argv[3]) : 3;
        // Only the exact word random selects random text. manual, or anything else, gives the
        // manual vocabulary.
        const bool randomText = argc > 4 && std::string(argv[4]) == "random";
        // Finds the smallest fanOut whose full tree holds items, where capacity is fanOut +
        // fanOut^2 + ... + fanOut^levels. For 100 items in 3 levels, fanOut 4 gives 84 and 5 gives
        // 155, so 5 is used and fill stops at 100.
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
        // Both files start from the same head, and the contents file adds a properties object
        // before its list.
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

        // The default topic is page 1, the first root's page.
        text::writeLines(
            folder / "Help.hhp",
            {"[OPTIONS]", "Auto Index=Yes", "Binary Index=Yes", "Compiled file=Help.chm",
             "Contents file=Help.hhc", "Index file=Help.hhk", "Default topic=" + page(1),
             "Language=0x0411 Japanese", "Title=" + sjis("ベンチマーク"), ""});
        // This generator is separate from the vocabulary's, so the page text's draws do not depend
        // on how many draws building the vocabulary used.
        Random random(1);
        // The chosen vocabulary is built once and shared by every page.
        writePages(folder, roots, random, randomText ? randomVocabulary() : manualVocabulary());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "translator_make_project: %s\n", error.what());
        return 1;
    }
    return 0;
}
