/*
 * Checks the JavaHelp output of a project: the helpset, map, contents and index texts, each a
 * Shift-JIS file of CR LF lines that opens with a four-line prolog. The texts are built from the
 * fixture's settings and tree through project(). writeJavaHelpSet is checked to store those same
 * texts under names made from the project name, next to the written pages.
 */
#include "outputs/javahelp_set.h"

#include "output_fixture.h"

namespace corvinel::outputs {
namespace {

using JavaHelpSet = OutputFixture;

TEST_F(JavaHelpSet, OneTopicProject) {
    // The fixture names the project "demo", which gives the file names demoJMap.jhm, demoJToc.xml
    // and demoJIndex.xml referenced below; the title only fills the <title> element.
    settings.Title = text::SjisText("Demo");
    core::TTopicItem item;
    item.Kind = core::kTopic;
    item.Name = testing::sjisText("開始");
    // The contents and index show the keyword, not the name: "Start" appears below and "開始" never
    // does.
    item.KeyWord = text::SjisText("Start");
    // The page URL swaps the topic file's extension for .htm, so 20051130184730187.db becomes
    // 20051130184730187.htm.
    item.FileName = text::SjisText("20051130184730187.db");
    // The context is the target id that the map, contents and index entries all refer to.
    item.Context = text::SjisText("IDH_HELP1");
    tree.appendChild(nullptr, item);

    EXPECT_EQ(helpSetText(project()),
              lines({
                  "<?xml version='1.0' encoding='Shift-JIS' ?>",
                  "<!DOCTYPE helpset",
                  "  PUBLIC \"-//Sun Microsystems Inc.//DTD JavaHelp HelpSet Version 2.0//EN\"",
                  "         \"http://java.sun.com/products/javahelp/helpset_2_0.dtd\">",
                  "<helpset version=\"1.0\">",
                  "  <title>Demo</title>",
                  "  <maps>",
                  "    <homeID>top</homeID>",
                  "    <mapref location=\"demoJMap.jhm\"/>",
                  "  </maps>",
                  "  <view>",
                  "    <name>TOC</name>",
                  "    <label>目次</label>",
                  "    <type>javax.help.TOCView</type>",
                  "    <data>demoJToc.xml</data>",
                  "  </view>",
                  "  <view>",
                  "    <name>TOC</name>",
                  "    <label>索引</label>",
                  "    <type>javax.help.IndexView</type>",
                  "    <data>demoJIndex.xml</data>",
                  "  </view>",
                  "  <view>",
                  "    <name>FAV</name>",
                  "    <label>お気に入り</label>",
                  "    <type>javax.help.FavoritesView</type>",
                  "  </view>",
                  "</helpset>",
              }));
    // With a single topic, the home id "top" and IDH_HELP1 point at the same page; the map opens
    // with the top-level folder image entry.
    EXPECT_EQ(javaHelpMapText(project()),
              lines({
                  "<?xml version='1.0' encoding='Shift-JIS' ?>",
                  "<!DOCTYPE map",
                  "  PUBLIC \"-//Sun Microsystems Inc.//DTD JavaHelp Map Version 1.0//EN\"",
                  "         \"http://java.sun.com/products/javahelp/map_1_0.dtd\">",
                  "<map version=\"1.0\">",
                  "\t<mapID target=\"toplevelfolder\" url=\"images/toplevel.gif\" />",
                  "\t<mapID target=\"top\" url=\"20051130184730187.htm\" />",
                  "\t<mapID target=\"IDH_HELP1\" url=\"20051130184730187.htm\" />",
                  "</map>",
              }));
    EXPECT_EQ(javaHelpTocText(project()),
              lines({
                  "<?xml version='1.0' encoding='Shift-JIS' ?>",
                  "<!DOCTYPE toc",
                  "  PUBLIC \"-//Sun Microsystems Inc.//DTD JavaHelp TOC Version 1.0//EN\"",
                  "         \"http://java.sun.com/products/javahelp/toc_1_0.dtd\">",
                  "<toc xml:lang=\"ja\">",
                  "  <tocitem text=\"Start\" target=\"IDH_HELP1\"/>",
                  "</toc>",
              }));
    EXPECT_EQ(javaHelpIndexText(project()),
              lines({
                  "<?xml version='1.0' encoding='Shift-JIS' ?>",
                  "<!DOCTYPE index",
                  "  PUBLIC \"-//Sun Microsystems Inc.//DTD JavaHelp Index Version 1.0//EN\"",
                  "         \"http://java.sun.com/products/javahelp/index_1_0.dtd\">",
                  "<index version=\"1.0\">",
                  "  <indexitem text=\"Start\" target=\"IDH_HELP1\"/>",
                  "</index>",
              }));
}

// Everything after the four prolog lines.
std::string bodyOf(const std::string& file) {
    // Each find moves past one CR LF: the XML declaration, the DOCTYPE line, the PUBLIC line and
    // the DTD address line. After four rounds `at` is the start of the root element line.
    std::size_t at = 0;
    for (int line = 0; line < 4; ++line) {
        at = file.find("\r\n", at) + 2;
    }
    return file.substr(at);
}

// Every node of the mixed tree appears in the map in tree order. The contents skip the third-kind
// node "三", and the index skips both it and the empty header "空".
TEST_F(JavaHelpSet, HeadersNestInTheContentsAndListTheirChildrenInTheIndex) {
    buildMixedTree();
    settings.defaultpage = text::SjisText("start.txt");  // used even though no node has that page
    // "top" takes the default page with its extension changed, start.txt to start.htm. IDH_D and
    // IDH_P share t1.htm because t1.db and t1.txt both map to it.
    EXPECT_EQ(bodyOf(javaHelpMapText(project())),
              lines({
                  "<map version=\"1.0\">",
                  "\t<mapID target=\"toplevelfolder\" url=\"images/toplevel.gif\" />",
                  "\t<mapID target=\"top\" url=\"start.htm\" />",
                  "\t<mapID target=\"IDH_H\" url=\"h.htm\" />",
                  "\t<mapID target=\"IDH_T1\" url=\"t1.htm\" />",
                  "\t<mapID target=\"IDH_T2\" url=\"t2.htm\" />",
                  "\t<mapID target=\"IDH_E\" url=\"e.htm\" />",
                  "\t<mapID target=\"IDH_X\" url=\"x.htm\" />",
                  "\t<mapID target=\"IDH_D\" url=\"t1.htm\" />",
                  "\t<mapID target=\"IDH_P\" url=\"t1.htm\" />",
                  "</map>",
              }));
    // A header opens a tocitem that closes after its children. The empty header has no target and
    // an empty body, and top-level topics are indented like children.
    EXPECT_EQ(bodyOf(javaHelpTocText(project())), lines({
                                                      "<toc xml:lang=\"ja\">",
                                                      "<tocitem text=\"本K\" target=\"IDH_H\">",
                                                      "  <tocitem text=\"一K\" target=\"IDH_T1\"/>",
                                                      "  <tocitem text=\"二K\" target=\"IDH_T2\"/>",
                                                      "</tocitem>",
                                                      "<tocitem text=\"空K\">",
                                                      "</tocitem>",
                                                      "  <tocitem text=\"重K\" target=\"IDH_D\"/>",
                                                      "  <tocitem text=\"頁K\" target=\"IDH_P\"/>",
                                                      "</toc>",
                                                  }));
    // A header with children becomes a collapsed group: its own entry, then its children's. Those
    // children are listed once more at the top level after the group.
    EXPECT_EQ(bodyOf(javaHelpIndexText(project())),
              lines({
                  "<index version=\"1.0\">",
                  "<indexitem text=\"本K\" expand=\"false\">",
                  "  <indexitem text=\"本K\" target=\"IDH_H\"/>",
                  "  <indexitem text=\"一K\" target=\"IDH_T1\"/>",
                  "  <indexitem text=\"二K\" target=\"IDH_T2\"/>",
                  "</indexitem>",
                  "  <indexitem text=\"一K\" target=\"IDH_T1\"/>",
                  "  <indexitem text=\"二K\" target=\"IDH_T2\"/>",
                  "  <indexitem text=\"重K\" target=\"IDH_D\"/>",
                  "  <indexitem text=\"頁K\" target=\"IDH_P\"/>",
                  "</index>",
              }));
}

// The four JavaHelp files in the project folder must match the text functions byte for byte, and
// a.htm shows that the topic's page is written too.
TEST_F(JavaHelpSet, WritesTheFourFilesThenThePages) {
    // The arguments are parent, kind, name, topic file, context and context number; the fixture
    // makes the keyword "AK".
    node(nullptr, core::kTopic, "A", "a.db", "IDH_A", "1");
    writeJavaHelpSet(folder.path(), project());
    EXPECT_EQ(folder.read("demoJHS.hs"), helpSetText(project()));
    EXPECT_EQ(folder.read("demoJMap.jhm"), javaHelpMapText(project()));
    EXPECT_EQ(folder.read("demoJToc.xml"), javaHelpTocText(project()));
    EXPECT_EQ(folder.read("demoJIndex.xml"), javaHelpIndexText(project()));
    EXPECT_TRUE(std::filesystem::exists(folder / "a.htm"));
}

}  // namespace
}  // namespace corvinel::outputs
