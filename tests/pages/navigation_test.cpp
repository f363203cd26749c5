/*
 * Tests the navigation and template-expansion layer over a small in-memory content tree.
 * navigationTargetsOf finds one page's previous and next link targets, and navigateTree finds them
 * for every node in one pass; the two must agree. breadcrumbOf builds the ancestor trail, and
 * TemplateValues expands page markers from project settings, a date source and a PageSubject. The
 * NavigationTree fixture rebuilds the same tree for each test through addNode, and expected output
 * is written with sjis so it compares as Shift_JIS.
 */
#include "pages/navigation.h"

#include <type_traits>

#include <gtest/gtest.h>

#include "pages/template_values.h"
#include "pages/tree_fixture.h"

namespace corvinel::pages {
namespace {

using testing::addNode;
using testing::sjis;
using testing::sjisText;

// H1 > H2 > (T1, B with its own page, T2), X of the third kind under H1; T3 a root topic.
class NavigationTree : public ::testing::Test {
  protected:
    // Nodes are appended in initializer order, so document order is h1, h2, t1, b, t2, x, t3. Only
    // b is a header passed bookEdit true, which is what lets it become a link target.
    NavigationTree()
        : h1(addNode(tree, nullptr, core::kHeader, "本1", "h1")),
          h2(addNode(tree, &h1, core::kHeader, "本2", "h2")),
          t1(addNode(tree, &h2, core::kTopic, "トピック1", "t1")),
          b(addNode(tree, &h2, core::kHeader, "本B", "b", true)),
          t2(addNode(tree, &h2, core::kTopic, "トピック2", "t2")),
          x(addNode(tree, &h1, core::kFileOnlyKind, "第三", "x")),
          t3(addNode(tree, nullptr, core::kTopic, "トピック3", "t3")) {}

    // Declared before the references so it is constructed before the initializers append nodes to
    // it; the references are then bound in declaration order, parents before children.
    core::ContentTree tree;
    core::TreeNode& h1;
    core::TreeNode& h2;
    core::TreeNode& t1;
    core::TreeNode& b;
    core::TreeNode& t2;
    core::TreeNode& x;
    core::TreeNode& t3;
};

// With the option off, every header is skipped as a target, yet h1 still gets links as the page
// itself. With it on, only b (bookEdit) joins; h1 and h2 stay skipped, so t1 has no previous
// either way. x of the file-only kind always counts.
TEST_F(NavigationTree, PreviousAndNextSkipHeadersUnlessTheyCarryAPageAndTheOptionIsOn) {
    const struct {
        const core::TreeNode* page;
        bool checkNBHeader;
        const core::TreeNode* previous;
        const core::TreeNode* next;
    } cases[] = {
        {&h1, false, nullptr, &t1},  // a header's own page gets links too
        {&t1, false, nullptr, &t2},  // B skipped
        {&t1, true, nullptr, &b},   {&b, false, &t1, &t2},
        {&t2, true, &b, &x},        {&x, false, &t2, &t3},  // the third kind is a target
        {&t3, false, &x, nullptr},
    };
    // The streamed file name and flag identify which case failed.
    for (const auto& c : cases) {
        const NavigationTargets targets = navigationTargetsOf(tree, *c.page, c.checkNBHeader);
        EXPECT_EQ(targets.previous, c.previous) << c.page->item().FileName << c.checkNBHeader;
        EXPECT_EQ(targets.next, c.next) << c.page->item().FileName << c.checkNBHeader;
    }
}

// For both settings of the option, the single pass must give exactly one entry per node and the
// same targets as the per-node walk, so the two methods cannot drift apart.
TEST_F(NavigationTree, OnePassGivesWhatTheWalkFromEachNodeGives) {
    for (const bool checkNBHeader : {false, true}) {
        const auto navigated = navigateTree(tree, checkNBHeader);
        // ASSERT stops this round before the loop, since a node missing from the pass would
        // otherwise just go unchecked.
        ASSERT_EQ(navigated.size(), tree.size());
        for (const NavigatedNode& entry : navigated) {
            const NavigationTargets walked = navigationTargetsOf(tree, *entry.node, checkNBHeader);
            EXPECT_EQ(entry.targets.previous, walked.previous) << entry.node->item().FileName;
            EXPECT_EQ(entry.targets.next, walked.next) << entry.node->item().FileName;
        }
    }
}

// No topic exists and the option is off, so every header is skipped and no node gets a link, even
// a, whose bookEdit is true.
TEST(Navigation, AProjectOfHeadersOnlyHasNoLinks) {
    core::ContentTree tree;
    core::TreeNode& a = addNode(tree, nullptr, core::kHeader, "A", "a", true);
    addNode(tree, &a, core::kHeader, "B", "b");
    addNode(tree, nullptr, core::kHeader, "C", "c");
    for (const NavigatedNode& entry : navigateTree(tree, false)) {
        EXPECT_EQ(entry.targets.previous, nullptr);
        EXPECT_EQ(entry.targets.next, nullptr);
    }
}

// Ancestors come outermost first, each linked to its stem plus ".htm" and joined by " > "; the
// node's own name ends the trail unlinked, and a root node gives only its name.
TEST_F(NavigationTree, BreadcrumbLinksEveryAncestorAndEndsWithTheOwnName) {
    EXPECT_EQ(breadcrumbOf(t1), sjis("<a href=\"h1.htm\">本1</a> > <a href=\"h2.htm\">本2</a> > "
                                     "トピック1"));
    EXPECT_EQ(breadcrumbOf(t3), sjis("トピック3"));
}

// The settings are held by reference: a temporary must not compile.
static_assert(
    std::is_constructible_v<TemplateValues, const core::ProjectSettings&, LongDateSource>);
static_assert(!std::is_constructible_v<TemplateValues, core::ProjectSettings, LongDateSource>);

TEST_F(NavigationTree, EveryVariableExpandsToItsValue) {
    core::ProjectSettings settings;
    settings.Title = sjisText("ヘルプの題");
    settings.Copyright = text::SjisText("(c) <!--%ProjectName%-->");  // written literally
    settings.Web = text::SjisText("http://example.org/");
    settings.Theme = text::SjisText("Skin");
    const TemplateValues values(settings, [] { return sjis("2024年03月05日"); });
    const PageSubject subject = PageSubject::of(tree, &b, &b.item(), false);
    const std::string page = values.expand(
        "<!--%HelpUpdateTime%-->|<!--%HelpCopyRight%-->|<!--%ProjectName%-->|<!--%WebPage%-->|"
        "<!--%WebPageLink%-->x</a>|<!--%TipTitle%-->|<!--%Back%-->b</a>|<!--%Next%-->n</a>|"
        "<!--%Back2%--><!--%Next2%-->|<!--%Navi%-->|<!--%navi%-->|<!--%Unknown%-->|<!--%-->",
        subject);
    EXPECT_EQ(page, sjis("2024年03月05日|(c) <!--%ProjectName%-->|ヘルプの題|http://example.org/|"
                         "<a href=\"http://example.org/\">x</a>|本B|<a href=\"t1.htm\">b</a>|"
                         "<a href=\"t2.htm\">n</a>|"
                         "<a href=\"t1.htm\"><img alt=\"前へ\" class=\"backnaviimg\" "
                         "src=\"Skin/back.gif\"></a>"
                         "<a href=\"t2.htm\"><img alt=\"次へ\" class=\"nextnaviimg\" "
                         "src=\"Skin/next.gif\"></a>|"
                         "<a href=\"h1.htm\">本1</a> > <a href=\"h2.htm\">本2</a> > 本B|||"));
}

// A default PageSubject has neither node nor item, so every page marker expands to nothing and
// only ProjectName, taken from settings.Title, is left.
TEST_F(NavigationTree, WithoutNodeOrItemThePageVariablesAreEmpty) {
    core::ProjectSettings settings;
    settings.Title = text::SjisText("T");
    const TemplateValues values(settings, [] { return std::string("d"); });
    EXPECT_EQ(values.expand("<!--%TipTitle%--><!--%Back%--><!--%Next%--><!--%Back2%-->"
                            "<!--%Next2%--><!--%Navi%--><!--%ProjectName%-->",
                            PageSubject{}),
              "T");
}

// The source is called once per HelpUpdateTime marker rather than once per expansion, so two
// markers give "1,2".
TEST_F(NavigationTree, TheDateIsAskedForAtEveryMarker) {
    int calls = 0;
    const core::ProjectSettings settings;
    const TemplateValues values(settings, [&calls] { return std::to_string(++calls); });
    EXPECT_EQ(values.expand("<!--%HelpUpdateTime%-->,<!--%HelpUpdateTime%-->", PageSubject{}),
              "1,2");
}

}  // namespace
}  // namespace corvinel::pages
