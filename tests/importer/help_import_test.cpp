/*
 * Tests importHelp end to end. Each test imports the handmade project, its chmcmd-compiled .chm,
 * or a small project written inline into a fresh folder. It then opens the resulting project with
 * core::Project and checks the tree, topic bodies, written files and notes. expectTree, bodyOf and
 * hasNote compare in Shift_JIS terms by passing the expected text through sjis; importInto fixes
 * THEME_LIBRARY. The refusal and cancel tests require a text::FileError naming the file at fault,
 * or ImportCancelled, and no target folder left behind.
 */
#include "importer/help_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/project.h"
#include "importer/handmade_help.h"
#include "support/temp_folder.h"
#include "text/file_error.h"
#include "text/ini_file.h"

namespace corvinel::importer {
namespace {

namespace fs = std::filesystem;
using corvinel::testing::sjis;
using corvinel::testing::TempFolder;

// One row per tree node in walk order. name, keyword and fileName go through sjis before
// comparing; context and number do not.
struct ExpectedNode {
    int level;
    core::TopicKind kind;
    bool bookEdit;
    const char* name;
    const char* keyword;
    const char* fileName;
    const char* context;  // null: any fresh ID
    const char* number;
};

// Collects every node with its level first. The size assert keeps the index loop inside both
// vectors. A null context skips only that check.
void expectTree(const core::Project& project, const std::vector<ExpectedNode>& expected) {
    std::vector<std::pair<const core::TreeNode*, int>> nodes;
    project.tree().forEachWithLevel(
        [&](const core::TreeNode& node, int level) { nodes.emplace_back(&node, level); });
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const core::TTopicItem& item = nodes[i].first->item();
        const ExpectedNode& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(nodes[i].second, e.level);
        EXPECT_EQ(item.Kind, e.kind);
        EXPECT_EQ(item.BookEdit, e.bookEdit);
        EXPECT_EQ(item.Name, sjis(e.name));
        EXPECT_EQ(item.KeyWord, sjis(e.keyword));
        EXPECT_EQ(item.FileName, sjis(e.fileName));
        if (e.context != nullptr) {
            EXPECT_EQ(item.Context, e.context);
        }
        EXPECT_EQ(item.ContextNumber, e.number);
    }
}

// Every node is visited, so the last one with that file name wins; an empty string means none
// matched.
std::string bodyOf(const core::Project& project, std::string_view fileName) {
    std::string body;
    project.tree().forEach([&](const core::TreeNode& node) {
        if (node.item().FileName == fileName) {
            body = node.item().Body;
        }
    });
    return body;
}

// The file must match exactly, while the text need only appear inside the note, in its sjis form.
bool hasNote(const ImportResult& result, std::string_view file, std::string_view text) {
    return std::any_of(result.notes.begin(), result.notes.end(), [&](const ImportNote& note) {
        return note.file == file && note.text.find(sjis(text)) != std::string::npos;
    });
}

ImportResult importInto(const fs::path& source, const fs::path& folder) {
    return importHelp({source, folder, THEME_LIBRARY});
}

// Shared by the direct and compiled imports. Heads and html/body wrappers are dropped and LF
// becomes CRLF (sjis.db). ../images/pic.gif from guide/ becomes images/pic.gif, and .html links
// become .htm.
const std::vector<std::pair<std::string, std::string>> kBodies = {
    // Pages move into the project folder; links follow them and their new names.
    {"intro.db", "<p>概要です。<a href=\"start.htm#go\">始める</a></p>\r\n"},
    {"start.db",
     "<p><a name=\"go\"></a><img src=\"images/pic.gif\"> <a "
     "href=\"sjis.htm#end\">次へ</a></p>\r\n"},
    {"utf8.db", "<p>ソフト表示 &#128512;</p>\r\n"},
    {"sjis.db", "<p>表示</p>\r\n<a name=end></a>\r\n"},
    {"extra.db", "<p>付録</p>\r\n"},
};

TEST(HelpImport, MakesAProjectFromAWorkshopProject) {
    TempFolder temp;
    const fs::path source = importer::testing::writeHandmadeHelp(temp, "source");
    const ImportResult result = importInto(source, temp / "imported");

    EXPECT_EQ(result.projectFile, temp / "imported" / "Handbook.cprj");
    core::Project project;
    project.open(result.projectFile);
    EXPECT_EQ(project.settings().Title, sjis("手引き"));
    EXPECT_EQ(project.settings().Theme, "Default");
    EXPECT_EQ(project.settings().defaultpage, "intro.db");
    // Nodes without a page of their own get generated IDs in walk order: 使い方 IDH_HELP1/10001, the
    // 未分類 header for unreached pages IDH_HELP2/10002, and extra.htm IDH_HELP3/10003. A node
    // without an index entry takes its name as keyword.
    expectTree(
        project,
        {
            {0, core::kHeader, true, "手引き & 概要", "手引き & 概要", "intro.db", "IDH_INTRO",
             "10"},
            {1, core::kTopic, false, "はじめに", "開始", "start.db", "IDH_START", "20"},
            {1, core::kHeader, false, "使い方", "使い方", "IDH_HELP1.db", "IDH_HELP1", "10001"},
            {2, core::kTopic, false, "UTF-8 のページ", "文字コード, UTF-8", "utf8.db", "IDH_UTF8",
             "25"},
            {2, core::kTopic, false, "Shift_JIS のページ", "文字コード", "sjis.db", "IDH_SJIS",
             "30"},
            {0, core::kHeader, false, "未分類", "未分類", "IDH_HELP2.db", "IDH_HELP2", "10002"},
            {1, core::kTopic, false, "付録", "付録", "extra.db", "IDH_HELP3", "10003"},
        });
    // The next node the author makes gets a free ID.
    EXPECT_EQ(project.settings().ContextUpdate, 4);
    for (const auto& [file, body] : kBodies) {
        EXPECT_EQ(bodyOf(project, sjis(file)), sjis(body)) << file;
    }
    EXPECT_EQ(temp.read("imported/images/pic.gif"), temp.read("source/images/pic.gif"));
    // The theme is copied into Default/ and a Capture folder is made, but the Workshop project's
    // own files are not copied.
    EXPECT_TRUE(fs::is_regular_file(temp / "imported/Default/header.htm"));
    EXPECT_TRUE(fs::is_directory(temp / "imported/Capture"));
    for (const char* own :
         {"Handbook.hhc", "Handbook.hhk", "Handbook.hhp", "alias.h", "context.h"}) {
        EXPECT_FALSE(fs::exists(temp / "imported" / own)) << own;
    }

    EXPECT_TRUE(hasNote(result, "intro.htm", "head にあるスクリプト"));
    EXPECT_TRUE(hasNote(result, "guide/utf8.htm", "Shift_JIS で表せない文字"));
    EXPECT_TRUE(hasNote(result, "extra.htm", "「未分類」"));
    // Each formatted note starts with its file and ": ".
    EXPECT_EQ(formatNote(result.notes.front()).find(result.notes.front().file + ": "), 0u);
}

TEST(HelpImport, MakesTheSameProjectFromTheCompiledHelpWithNumbersKept) {
    TempFolder temp;
    const fs::path chm = importer::testing::compileWithChmcmd(
        importer::testing::writeHandmadeHelp(temp, "source"), "Handbook.chm");
    const ImportResult result = importInto(chm, temp / "imported");

    core::Project project;
    project.open(result.projectFile);
    EXPECT_EQ(project.settings().Title, sjis("手引き"));
    EXPECT_EQ(project.settings().defaultpage, "intro.db");
    // A compiled help keeps the numbers of its context IDs, not their names.
    expectTree(
        project,
        {
            {0, core::kHeader, true, "手引き & 概要", "手引き & 概要", "intro.db", nullptr, "10"},
            {1, core::kTopic, false, "はじめに", "開始", "start.db", nullptr, "20"},
            {1, core::kHeader, false, "使い方", "使い方", "IDH_HELP3.db", nullptr, "10003"},
            {2, core::kTopic, false, "UTF-8 のページ", "文字コード, UTF-8", "utf8.db", nullptr,
             "25"},
            {2, core::kTopic, false, "Shift_JIS のページ", "文字コード", "sjis.db", nullptr, "30"},
            {0, core::kHeader, false, "未分類", "未分類", "IDH_HELP6.db", nullptr, "10006"},
            {1, core::kTopic, false, "付録", "付録", "extra.db", nullptr, "10007"},
        });
    // Context names are not fixed here, so the test asserts only that they differ: after sorting,
    // no two neighbours may be equal.
    std::vector<std::string> contexts;
    project.tree().forEach(
        [&](const core::TreeNode& node) { contexts.push_back(node.item().Context.bytes()); });
    std::sort(contexts.begin(), contexts.end());
    EXPECT_EQ(std::adjacent_find(contexts.begin(), contexts.end()), contexts.end());
    for (const auto& [file, body] : kBodies) {
        EXPECT_EQ(bodyOf(project, sjis(file)), sjis(body)) << file;
    }
    EXPECT_EQ(temp.read("imported/images/pic.gif"), temp.read("source/images/pic.gif"));
}

TEST(HelpImport, PagesNamedLikeAThemeAreStillPages) {
    // Only a folder whose header.htm and footer.htm hold template markers is
    // a theme the pages were composed with.
    TempFolder temp;
    temp.write("src/inc/header.htm", "<html><body><p>head</p></body></html>");
    temp.write("src/inc/footer.htm", "<html><body><p>foot</p></body></html>");
    temp.write("src/a.hhc",
               "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Head\">"
               "<param name=\"Local\" value=\"inc/header.htm\"></OBJECT></UL>");
    const fs::path source = temp.write(
        "src/a.hhp", "[OPTIONS]\r\nContents file=a.hhc\r\n[FILES]\r\ninc\\footer.htm\r\n");
    const ImportResult result = importInto(source, temp / "imported");
    core::Project project;
    project.open(result.projectFile);
    // Both files arrive as pages: header.htm through the contents, footer.htm through [FILES].
    EXPECT_EQ(bodyOf(project, "header.db"), "<p>head</p>\r\n");
    EXPECT_EQ(bodyOf(project, "footer.db"), "<p>foot</p>\r\n");
}

// Files under a folder, "/" between folders, in name order.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.push_back(fs::relative(entry.path(), folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(HelpImport, TakesWhatTheWorkshopProjectListsAndThePagesItReachesOnly) {
    // A project folder after a web-help build: the project's own files and
    // the build's output stand beside what the .hhp lists.
    TempFolder temp;
    temp.write("src/Help.hhp",
               "[OPTIONS]\r\nContents file=Help.hhc\r\nDefault topic=Sub\\B.htm\r\n"
               "[FILES]\r\na.htm\r\nmissing.htm\r\noutside.htm\r\n");
    temp.write("src/Help.hhc",
               "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
               "<param name=\"Local\" value=\"a.htm\"></OBJECT></UL>");
    temp.write("src/a.htm",
               "<html><head><link rel=stylesheet href=\"style.css\"></head><body>"
               "<a href=\"sub/b.htm#x\">b</a><img src=\"pic/x.gif\"></body></html>");
    // b.htm and "c d.htm" are reached only through links, and c%20d.htm must resolve to the file
    // with a space. Both end up under 未分類.
    temp.write("src/sub/b.htm",
               "<html><head><title>B</title></head><body>"
               "<a href=\"../a.htm\">a</a><a href=\"c%20d.htm\">c</a></body></html>");
    temp.write("src/sub/c d.htm", "<html><head><title>C</title></head><body>c</body></html>");
    // style.css is reached from a.htm's link tag and pic/bg.gif from the url() inside it, so both
    // are copied.
    temp.write("src/style.css", "body { background: url(\"pic/bg.gif\") }");
    temp.write("src/pic/x.gif", "x");
    temp.write("src/pic/bg.gif", "bg");
    temp.write("secret.htm", "<html><body>secret</body></html>");
    // outside.htm is listed but is a symlink to a file outside src; a note must report it, and its
    // content must not be imported.
    fs::create_symlink(temp / "secret.htm", temp / "src/outside.htm");
    for (const char* stray :
         {"a.db", "Contents.tdb", "Help.cprj", "Help.h", "unused.gif", "TZuJSHelp/index.htm",
          "TZuJSHelp/menu.htm", "TZuJSHelp/keyword.htm", "TZuJSHelp/html/a.htm"}) {
        temp.write(fs::path("src") / stray, "<html><body>stray</body></html>");
    }
    const ImportResult result = importInto(temp / "src/Help.hhp", temp / "imported");

    core::Project project;
    project.open(result.projectFile);
    expectTree(project,
               {
                   {0, core::kTopic, false, "A", "A", "a.db", nullptr, "10001"},
                   {0, core::kHeader, false, "未分類", "未分類", "IDH_HELP2.db", nullptr, "10002"},
                   {1, core::kTopic, false, "B", "B", "b.db", nullptr, "10003"},
                   {1, core::kTopic, false, "C", "C", "c d.db", nullptr, "10004"},
               });
    EXPECT_EQ(project.settings().defaultpage, "b.db");
    std::vector<std::string> written;
    for (const std::string& file : filesUnder(temp / "imported")) {
        // Theme files under Default/ are left out, so the list holds only what the source gave.
        // The strays, unused.gif and the TZuJSHelp files must be absent.
        if (!file.starts_with("Default/")) {
            written.push_back(file);
        }
    }
    EXPECT_EQ(written,
              (std::vector<std::string>{"Contents.tdb", "Help.cprj", "IDH_HELP2.db", "a.db", "b.db",
                                        "c d.db", "pic/bg.gif", "pic/x.gif", "style.css"}));
    EXPECT_TRUE(hasNote(result, "missing.htm", "見つからない"));
    EXPECT_TRUE(hasNote(result, "outside.htm", "外にある"));
}

TEST(HelpImport, RefusesAnIncludedHeaderThatLeadsOutsideTheProjectFolder) {
    TempFolder temp;
    temp.write("private.h", "#define IDH_SECRET 1\r\n");
    temp.write("src/a.htm", "<html><body>a</body></html>");
    // The included header is a symlink leading out of src. The error must name the link inside the
    // project, and nothing may be created.
    fs::create_symlink(temp / "private.h", temp / "src/context.h");
    const fs::path source =
        temp.write("src/a.hhp", "[FILES]\r\na.htm\r\n[MAP]\r\n#include context.h\r\n");
    try {
        importInto(source, temp / "imported");
        ADD_FAILURE() << "imported";
    } catch (const text::FileError& error) {
        EXPECT_EQ(error.file(), temp / "src/context.h");
    }
    EXPECT_FALSE(fs::exists(temp / "imported"));
}

TEST(HelpImport, NamesATopicFileForAPageWhoseNameNoTopicFileCanHave) {
    TempFolder temp;
    // The \x01 byte makes a name the topic file cannot carry, so the page is stored as topic.db.
    temp.write("src/a\x01b.htm", "<html><body>odd</body></html>");
    const fs::path source = temp.write("src/a.hhp", "[FILES]\r\na\x01b.htm\r\n");
    core::Project project;
    project.open(importInto(source, temp / "imported").projectFile);
    EXPECT_EQ(bodyOf(project, "topic.db"), "odd\r\n");
}

TEST(HelpImport, ReadsContentsAndIndexNestedAsDeepAsTheyGo) {
    // Every item inside the one before: a chain of headers on one page, and
    // an index whose keywords nest alike, all for the page of the top item.
    constexpr int kLevels = 100'000;
    const auto item = [](const std::string& name, const char* page) {
        return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
               "\"><param name=\"Local\" value=\"" + page + "\"></OBJECT>\n";
    };
    // Q comes first at level 0. The chain P0, P1 … follows, P0 at level 0 as Q's sibling and each
    // Pi one level deeper. Every index keyword, nested alike, points at q.htm.
    std::string contents = "<UL>" + item("Q", "q.htm") + "</UL>\n";
    std::string index;
    for (int i = 0; i < kLevels; ++i) {
        contents += "<UL>" + item("P" + std::to_string(i), "p.htm");
        index += "<UL>" + item("k" + std::to_string(i), "q.htm");
    }
    for (int i = 0; i < kLevels; ++i) {
        contents += "</UL>\n";
        index += "</UL>\n";
    }
    TempFolder temp;
    temp.write("src/a.hhc", contents);
    temp.write("src/a.hhk", index);
    temp.write("src/p.htm", "<html><body>p</body></html>");
    temp.write("src/q.htm", "<html><body>q</body></html>");
    const fs::path source =
        temp.write("src/a.hhp", "[OPTIONS]\r\nContents file=a.hhc\r\nIndex file=a.hhk\r\n");
    core::Project project;
    project.open(importInto(source, temp / "imported").projectFile);

    std::string keywords;
    for (int i = 0; i < kLevels; ++i) {
        // All keywords land on Q joined in order, as "k0, k1, …, k99999".
        keywords += (i == 0 ? "k" : ", k") + std::to_string(i);
    }
    int count = 0;
    project.tree().forEachWithLevel([&](const core::TreeNode& node, int level) {
        const core::TTopicItem& item = node.item();
        if (count == 0) {
            EXPECT_EQ(level, 0);
            EXPECT_EQ(item.KeyWord, keywords);
        } else if (level != count - 1 || item.Name != "P" + std::to_string(level) ||
                   item.FileName != "p.db") {
            ADD_FAILURE() << count << ": " << level << " " << item.Name << " " << item.FileName;
        }
        ++count;
    });
    EXPECT_EQ(count, kLevels + 1);
}

TEST(HelpImport, RefusesAFolderInUseAndLeavesItAlone) {
    TempFolder temp;
    const fs::path source = importer::testing::writeHandmadeHelp(temp, "source");
    temp.write("used/keep.txt", "mine");
    // A non-empty folder is refused: keep.txt keeps its content and stays the only entry.
    EXPECT_THROW(importInto(source, temp / "used"), text::FileError);
    EXPECT_EQ(temp.read("used/keep.txt"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "used"), fs::directory_iterator()), 1);
}

TEST(HelpImport, RefusesWhatIsNoHelp) {
    TempFolder temp;
    const struct {
        const char* name;
        // Cases: a non-help extension, a missing file, a .chm cut after its signature, empty
        // files, binary garbage, and an .hhp with neither files nor contents. Each must throw
        // FileError naming the source and create no out- folder.
        const char* bytes;  // null: no such file
    } cases[] = {
        {"notes.txt", "text"},
        {"missing.hhp", nullptr},
        {"broken.chm", "ITSF but nothing more"},
        {"empty.chm", ""},
        {"empty.hhp", ""},
        {"garbage.hhp", "\x89PNG\r\n\x1A\n\x7F\xFF[x]\r\nTitle=x"},
        {"nothing.hhp", "[OPTIONS]\r\nTitle=Nothing\r\nLanguage=0x411\r\n[WINDOWS]\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes != nullptr) {
            temp.write(c.name, c.bytes);
        }
        const fs::path target = temp / (std::string("out-") + c.name);
        try {
            importInto(temp / c.name, target);
            ADD_FAILURE() << "imported";
        } catch (const text::FileError& error) {
            EXPECT_EQ(error.file(), temp / c.name);
        }
        EXPECT_FALSE(fs::exists(target));
    }
}

TEST(HelpImport, CancelledLeavesNothingBehind) {
    TempFolder temp;
    const fs::path source = importer::testing::writeHandmadeHelp(temp, "source");
    std::size_t calls = 0;
    std::size_t reportedTotal = 0;
    // The progress callback gets done and total. done must equal the number of earlier calls, so
    // counting starts at 0. The third call makes calls 3 and returns false, which ends the import
    // with ImportCancelled.
    const auto cancelAtThird = [&](std::size_t done, std::size_t total) {
        reportedTotal = total;
        EXPECT_EQ(done, calls);
        return ++calls < 3;
    };
    EXPECT_THROW(importHelp({source, temp / "imported", THEME_LIBRARY, cancelAtThird}),
                 ImportCancelled);
    EXPECT_EQ(calls, 3u);
    EXPECT_EQ(reportedTotal, 6u);  // five pages and the picture
    EXPECT_FALSE(fs::exists(temp / "imported"));

    // An empty folder the user chose stays, empty.
    calls = 0;
    fs::create_directory(temp / "chosen");
    EXPECT_THROW(importHelp({source, temp / "chosen", THEME_LIBRARY, cancelAtThird}),
                 ImportCancelled);
    EXPECT_TRUE(fs::is_empty(temp / "chosen"));
}

}  // namespace
}  // namespace corvinel::importer
