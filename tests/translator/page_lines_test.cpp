/*
 * Checks the writers that turn a sitemap tree into page lines: writeMenuItems and writeMenuScript
 * for the menu, writeKeywords for the keyword list, and writePageAddress for links. Trees are
 * built by hand with add and markLastItems, in the state the sitemap reader leaves them. The
 * expected lines show that an item's pictures depend on its place among its siblings, whether it
 * has children, and whether each ancestor is last.
 */
#include "translator/page_lines.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text_output.h"

namespace corvinel::translator {
namespace {

using testing::sjis;

// Builds trees as the sitemap reader leaves them.
TZuTree& add(TZuTree& parent, int id, std::string_view name, std::string_view local = "",
             int imageNumber = 11) {
    // The node is owned by a unique_ptr, so the returned reference stays valid when later pushes
    // grow the parent's vector. IsLast is left false until markLastItems runs, and name and page
    // are stored as Shift_JIS.
    auto node = std::make_unique<TZuTree>();
    node->Parent = &parent;
    node->Id = id;
    node->Name = sjis(name);
    node->Local = sjis(local);
    node->ImageNumber = imageNumber;
    parent.Children.push_back(std::move(node));
    return *parent.Children.back();
}

// Sets IsLast on the final child of each node, depth first; a node without children changes
// nothing.
void markLastItems(TZuTree& node) {
    if (!node.Children.empty()) {
        node.Children.back()->IsLast = true;
    }
    for (auto& child : node.Children) {
        markLastItems(*child);
    }
}

struct Menu {
    text::Lines lines;
    text::Lines script;
};

// The menu of a tree whose items were added in file order.
Menu menuOf(TZuTree& root) {
    // markLastItems must run first, because both writers read IsLast.
    markLastItems(root);
    TextOutput lines;
    writeMenuItems(root, lines);
    TextOutput script;
    writeMenuScript(root, script);
    return {lines.lines(), script.lines()};
}

text::Lines sjisLines(std::initializer_list<std::string_view> utf8) {
    text::Lines lines;
    for (const auto line : utf8) {
        lines.push_back(sjis(line));
    }
    return lines;
}

TEST(WriteMenu, OneBookWithTwoTopics) {
    TZuTree root;
    // An image number of 1 gives treeimages_0.gif and the default 11 gives treeimages_10.gif, so
    // the picture is named by the number minus one.
    TZuTree& book = add(root, 1, "本", "html\\book.htm", 1);
    add(book, 2, "トピックA", "html\\a.htm");
    add(book, 3, "トピックB", "html\\b.htm");
    const auto [menu, script] = menuOf(root);

    // The book's div stays open after its own line and is closed by the lone </div> after its
    // children. Its onClick lists only item2 and item3, its direct children.
    EXPECT_EQ(
        menu,
        sjisLines({
            R"~(<div id="item1"><img alt="ツリーの開閉" src="Images/Tree_E_2.gif" name="image1" width="16" height="16" onClick="expandtree(new Array('item2','item3'), 'image1','Images/Tree_E_2.gif', 'Images/Tree_E_1.gif')"><img alt="ツリー画像" src="Images/treeimages_0.gif" width="16" height="16"><a href="html/book.htm" target="mainFrame">本</a>)~",
            R"~(<div id="item2"><img alt="ツリー画像" src="Images/Tree_C.gif" width="16" height="16"><img alt="ツリー画像" src="Images/Tree_B.gif" name="image2" width="16" height="16"><img alt="ツリー画像" src="Images/treeimages_10.gif" width="16" height="16"><a href="html/a.htm" target="mainFrame">トピックA</a></div>)~",
            R"~(<div id="item3"><img alt="ツリー画像" src="Images/Tree_C.gif" width="16" height="16"><img alt="ツリー画像" src="Images/Tree_A.gif" name="image3" width="16" height="16"><img alt="ツリー画像" src="Images/treeimages_10.gif" width="16" height="16"><a href="html/b.htm" target="mainFrame">トピックB</a></div>)~",
            "</div>",
        }));
    // The script repeats each book's expandtree call, indented by two tabs and ended with a
    // semicolon.
    EXPECT_EQ(script, text::Lines{"\t\texpandtree(new Array('item2','item3'), "
                                  "'image1','Images/Tree_E_2.gif', 'Images/Tree_E_1.gif');"});
}

// Items without children close their div on the same line and get no expandtree call. An empty
// Local writes the name without a link, and image number 9 gives treeimages_8.gif.
TEST(WriteMenu, TwoTopLevelLeavesOneWithoutPage) {
    TZuTree root;
    add(root, 1, "A", "html\\a.htm");
    add(root, 2, "B", "", 9);
    const auto [menu, script] = menuOf(root);

    EXPECT_EQ(
        menu,
        sjisLines({
            R"~(<div id="item1"><img alt="ツリー画像" src="Images/Tree_E.gif" name="image1" width="16" height="16"><img alt="ツリー画像" src="Images/treeimages_10.gif" width="16" height="16"><a href="html/a.htm" target="mainFrame">A</a></div>)~",
            R"~(<div id="item2"><img alt="ツリー画像" src="Images/Tree_A.gif" name="image2" width="16" height="16"><img alt="ツリー画像" src="Images/treeimages_8.gif" width="16" height="16">B</div>)~",
        }));
    EXPECT_TRUE(script.empty());
}

TEST(WriteMenu, AncestorColumnsFollowWhetherEachAncestorIsLast) {
    // X (X1 (X1a), X2), Y, Z (Z1): lines below X continue its column, those
    // below the last item Z leave it blank.
    TZuTree root;
    TZuTree& x = add(root, 1, "X", "", 1);
    TZuTree& x1 = add(x, 2, "X1", "", 1);
    add(x1, 3, "X1a");
    add(x, 4, "X2");
    add(root, 5, "Y");
    TZuTree& z = add(root, 6, "Z", "", 1);
    add(z, 7, "Z1");
    const auto [menu, script] = menuOf(root);

    // An ancestor that is not last draws Tree_D.gif and one that is last draws Tree_C.gif. The
    // column on a book's line orders its attributes differently from a leaf's line, so two Tree_D
    // strings are needed.
    const std::string branchD =
        R"~(<img src="Images/Tree_D.gif" width="16" height="16" alt="ツリー画像">)~";
    const std::string leafD =
        R"~(<img alt="ツリー画像" src="Images/Tree_D.gif" width="16" height="16">)~";
    const std::string leafC =
        R"~(<img alt="ツリー画像" src="Images/Tree_C.gif" width="16" height="16">)~";
    const std::string book =
        R"~(<img alt="ツリー画像" src="Images/treeimages_0.gif" width="16" height="16">)~";
    const std::string page =
        R"~(<img alt="ツリー画像" src="Images/treeimages_10.gif" width="16" height="16">)~";
    EXPECT_EQ(
        menu,
        sjisLines({
            R"~(<div id="item1"><img alt="ツリーの開閉" src="Images/Tree_E_2.gif" name="image1" width="16" height="16" onClick="expandtree(new Array('item2','item4'), 'image1','Images/Tree_E_2.gif', 'Images/Tree_E_1.gif')">)~" +
                book + "X",
            R"~(<div id="item2">)~" + branchD +
                R"~(<img alt="ツリーの開閉" src="Images/Tree_B_2.gif" name="image2" width="16" height="16" onClick="expandtree(new Array('item3'), 'image2','Images/Tree_B_2.gif', 'Images/Tree_B_1.gif')">)~" +
                book + "X1",
            R"~(<div id="item3">)~" + leafD + leafD +
                R"~(<img alt="ツリー画像" src="Images/Tree_A.gif" name="image3" width="16" height="16">)~" +
                page + "X1a</div>",
            "</div>",
            R"~(<div id="item4">)~" + leafD +
                R"~(<img alt="ツリー画像" src="Images/Tree_A.gif" name="image4" width="16" height="16">)~" +
                page + "X2</div>",
            "</div>",
            R"~(<div id="item5"><img alt="ツリー画像" src="Images/Tree_B.gif" name="image5" width="16" height="16">)~" +
                page + "Y</div>",
            R"~(<div id="item6"><img alt="ツリーの開閉" src="Images/Tree_F_2.gif" name="image6" width="16" height="16" onClick="expandtree(new Array('item7'), 'image6','Images/Tree_F_2.gif', 'Images/Tree_F_1.gif')">)~" +
                book + "Z",
            R"~(<div id="item7">)~" + leafC +
                R"~(<img alt="ツリー画像" src="Images/Tree_A.gif" name="image7" width="16" height="16">)~" +
                page + "Z1</div>",
            "</div>",
        }));
    // X's call lists only its direct children item2 and item4, never the grandchild item3.
    EXPECT_EQ(script, (text::Lines{
                          "\t\texpandtree(new Array('item2','item4'), "
                          "'image1','Images/Tree_E_2.gif', 'Images/Tree_E_1.gif');",
                          "\t\texpandtree(new Array('item3'), 'image2','Images/Tree_B_2.gif', "
                          "'Images/Tree_B_1.gif');",
                          "\t\texpandtree(new Array('item7'), 'image6','Images/Tree_F_2.gif', "
                          "'Images/Tree_F_1.gif');",
                      }));
}

// Nested keywords are written on the same level right after their parent, each on one closed line,
// and no pictures appear.
TEST(WriteKeywords, NestedKeywordsFollowTheirParentOnOneLevel) {
    TZuTree root;
    TZuTree& parent = add(root, 4, "親", "html\\p.htm", -1);
    add(parent, 5, "子", "", -1);
    add(root, 6, "次", "html\\sub\\n.htm", -1);
    TextOutput out;
    writeKeywords(root, out);
    const text::Lines lines = out.lines();

    EXPECT_EQ(
        lines,
        sjisLines({
            R"~(<div id="item4" title="親"><a href="html/p.htm" target="mainFrame">親</a></div>)~",
            R"~(<div id="item5" title="子">子</div>)~",
            R"~(<div id="item6" title="次"><a href="html/sub/n.htm" target="mainFrame">次</a></div>)~",
        }));
}

// <, > and " in the name are escaped both in the title attribute and in the link text, and the
// quote in Local is escaped in href. The &amp; already in the name comes out as written.
TEST(WriteKeywords, NamesCannotBreakTheTitleAttributeOrOpenTags) {
    TZuTree root;
    add(root, 1, R"~(<b>"引用" &amp; 記号</b>)~", "html\\a\"b.htm", -1);
    TextOutput out;
    writeKeywords(root, out);
    const text::Lines lines = out.lines();

    EXPECT_EQ(
        lines,
        sjisLines({
            R"~(<div id="item1" title="&lt;b&gt;&quot;引用&quot; &amp; 記号&lt;/b&gt;"><a href="html/a&quot;b.htm" target="mainFrame">&lt;b&gt;&quot;引用&quot; &amp; 記号&lt;/b&gt;</a></div>)~",
        }));
}

// Each backslash becomes a slash unless it is the trail byte of a Shift_JIS character. A lead byte
// at the very end is copied as is.
TEST(PageAddress, TurnsBackslashesIntoSlashesButNeverATrailByte) {
    const struct {
        std::string local;
        std::string expected;
    } cases[] = {
        {"html\\a.htm", "html/a.htm"},
        {sjis("html\\ソフト\\表示.htm"), sjis("html/ソフト/表示.htm")},  // 0x83 0x5C, 0x95 0x5C
        {"html/mixed\\x.htm", "html/mixed/x.htm"},
        {"html\\end\x83", "html/end\x83"},  // a lead byte with nothing after it
    };
    for (const auto& c : cases) {
        TextOutput out;
        writePageAddress(out, c.local);
        EXPECT_EQ(out.text(), c.expected) << c.local;
    }
}

}  // namespace
}  // namespace corvinel::translator
