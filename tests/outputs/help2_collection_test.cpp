/*
 * Checks the Help 2 writers. hxcText builds the collection file that names the other files,
 * hxtText the table of contents, hxkText and namedUrlIndexText the two keyword indexes, and
 * hxfText the file list. writeHelp2Collection writes all five files, then the pages. Each writer
 * takes the fixture's project(), and its text is compared whole with lines built by the fixture.
 * Several tests share buildMixedTree, whose nodes give the titles and pages expected below.
 */
#include "outputs/help2_collection.h"

#include "output_fixture.h"

namespace corvinel::outputs {
namespace {

using Help2Collection = OutputFixture;

// First line of each Help 2 XML text these writers produce.
constexpr std::string_view kXml = "<?xml version=\"1.0\" encoding=\"shift_jis\"?>";
// Doctype shared by both keyword index files.
constexpr std::string_view kIndexDoctype =
    "<!DOCTYPE HelpIndex SYSTEM \"MS-Help://Hx/Resources/HelpIndex.DTD\">";

TEST_F(Help2Collection, CollectionFileNamesTheProjectsFiles) {
    // The collection's Title and the TOC's InitData both come from the project title. The output
    // and included files take the project name "demo", except NamedURLIndex.HxK, whose name does
    // not depend on the project.
    EXPECT_EQ(hxcText(project()),
              lines({
                  kXml,
                  "<!DOCTYPE HelpCollection SYSTEM \"MS-Help://Hx/Resources/HelpCollection.DTD\">",
                  "<HelpCollection DTDVersion = \"1.0\"",
                  "\t\tLangId = \"1041\"",
                  "\t\tTitle = \"題\"",
                  "\t\tFont = \"MS UI Gothic,10,128\">",
                  "\t<CompilerOptions OutputFile = \"demo.HxS\"",
                  "\t\tCreateFullTextIndex = \"Yes\"",
                  "\t\tCompileResult = \"Hxs\">",
                  "\t<IncludeFile File = \"demo.HxF\"/>",
                  "\t</CompilerOptions>",
                  "\t<TOCDef File = \"demo.HxT\"/>",
                  "\t<KeywordIndexDef File = \"demo.HxK\"/>",
                  "\t<KeywordIndexDef File = \"NamedURLIndex.HxK\"/>",
                  "\t<ItemMoniker Name = \"!DefaultTOC\"",
                  "\t\tProgId = \"HxDs.HxHierarchy\"",
                  "\t\tInitData = \"題\"/>",
                  "\t<ItemMoniker Name = \"!DefaultFullTextSearch\"",
                  "\t\tProgId = \"HxDs.HxFullTextSearch\"",
                  "\t\tInitData = \"AnyString\"/>",
                  "\t<ItemMoniker Name = \"!DefaultKeywordIndex\"",
                  "\t\tProgId = \"HxDs.HxIndex\"",
                  "\t\tInitData = \"K\"/>",
                  "\t<ItemMoniker Name = \"!NamedURLIndex_index\"",
                  "\t\tProgId = \"HxDs.HxIndex\"",
                  "\t\tInitData = \"NamedURLIndex\"/>",
                  "\t<ItemMoniker Name = \"!DefaultContextWindowIndex\"",
                  "\t\tProgId = \"HxDs.HxIndex\"",
                  "\t\tInitData = \"F\"/>",
                  "\t<ItemMoniker Name = \"!DefaultNamedUrlIndex\"",
                  "\t\tProgId = \"HxDs.HxIndex\"",
                  "\t\tInitData = \"NamedUrlIndex\"/>",
                  "</HelpCollection>",
              }));
}

// Headers become open nodes that wrap their children, and topics become self-closed nodes. The
// empty header 空 gets no Url, and the file-only kind is left out entirely.
TEST_F(Help2Collection, TableOfContentsNestsHeadersAndSkipsTheFileOnlyKind) {
    buildMixedTree();
    EXPECT_EQ(hxtText(project()),
              lines({
                  kXml,
                  "<!DOCTYPE HelpTOC SYSTEM \"MS-Help://Hx/Resources/HelpTOC.DTD\">",
                  "<HelpTOC DTDVersion = \"1.0\" LangId = \"1041\">",
                  "<HelpTOCNode Title = \"本\" Url = \"h.htm\">",
                  "<HelpTOCNode Title = \"一\" Url = \"t1.htm\" />",
                  "<HelpTOCNode Title = \"二\" Url = \"t2.htm\" />",
                  "</HelpTOCNode>",
                  "<HelpTOCNode Title = \"空\">",
                  "</HelpTOCNode>",
                  "<HelpTOCNode Title = \"重\" Url = \"t1.htm\" />",
                  "<HelpTOCNode Title = \"頁\" Url = \"t1.htm\" />",
                  "</HelpTOC>",
              }));
}

// The entries both keyword indexes share.
const std::initializer_list<std::string_view> kMixedKeywords = {
    "<Keyword Term = \"本K\">",
    "<Jump Url = \"h.htm\" />",
    "<Jump Url = \"t1.htm\" />",
    "<Jump Url = \"t2.htm\" />",
    "</Keyword>",
    "<Keyword Term = \"一K\">",
    "<Jump Url = \"t1.htm\" />",
    "</Keyword>",
    "<Keyword Term = \"二K\">",
    "<Jump Url = \"t2.htm\" />",
    "</Keyword>",
    "<Keyword Term = \"重K\">",
    "<Jump Url = \"t1.htm\" />",
    "</Keyword>",
    "<Keyword Term = \"頁K\">",
    "<Jump Url = \"t1.htm\" />",
    "</Keyword>",
};

// A book header's keyword jumps to its own page, then to each child's page. The visible K index
// and the hidden NamedUrlIndex share these entries. NamedUrlIndex puts a DefaultPage keyword
// first, which here jumps to h.htm.
TEST_F(Help2Collection, KeywordIndexesJumpFromABookHeaderToItselfAndItsChildren) {
    buildMixedTree();
    EXPECT_EQ(hxkText(project()),
              lines({kXml, kIndexDoctype,
                     "<HelpIndex Name = \"K\" DTDVersion = \"1.0\" Visible = \"Yes\"",
                     "\tLangId = \"1041\">"}) +
                  lines(kMixedKeywords) + lines({"</HelpIndex>"}));
    EXPECT_EQ(
        namedUrlIndexText(project()),
        lines({kXml, kIndexDoctype,
               "<HelpIndex Name = \"NamedUrlIndex\" DTDVersion = \"1.0\" Visible = \"No\">",
               "\t<Keyword Term = \"DefaultPage\">", "\t<Jump Url = \"h.htm\" />", "</Keyword>"}) +
            lines(kMixedKeywords) + lines({"</HelpIndex>"}));
}

// With only a header and no page, the DefaultPage keyword is still written but has no Jump.
TEST_F(Help2Collection, WithoutAnyPageTheDefaultPageKeywordHasNoJump) {
    node(nullptr, core::kHeader, "A", "a.db", "IDH_A", "1");
    EXPECT_EQ(namedUrlIndexText(project()),
              lines({kXml, kIndexDoctype,
                     "<HelpIndex Name = \"NamedUrlIndex\" DTDVersion = \"1.0\" Visible = \"No\">",
                     "\t<Keyword Term = \"DefaultPage\">", "</Keyword>", "</HelpIndex>"}));
}

TEST_F(Help2Collection, FileListHasThePagesThenEveryPublishableFileOnceWhateverTheCase) {
    node(nullptr, core::kTopic, "A", "a.db", "IDH_A", "1");
    folder.write("a.db", "[Date]\r\n");
    folder.write("A.HTM", "an earlier build's page");
    folder.write("images/logo.gif", "");
    folder.write("images/deep/.hidden.css", "");
    folder.write("notes.TXT", "");
    folder.write("data.pdf", "");
    EXPECT_EQ(hxfText(project()),
              lines({
                  kXml,
                  "<!DOCTYPE HelpFileList SYSTEM \"MS-Help://Hx/Resources/HelpFileList.DTD\">",
                  "<HelpFileList DTDVersion = \"1.0\">",
                  "<File Url = \"a.htm\" />",
                  "<File Url = \"Default\\back.gif\" />",
                  "<File Url = \"Default\\footer.htm\" />",
                  "<File Url = \"Default\\header.htm\" />",
                  "<File Url = \"Default\\img\\x.gif\" />",
                  "<File Url = \"Default\\next.gif\" />",
                  "<File Url = \"images\\deep\\.hidden.css\" />",
                  "<File Url = \"images\\logo.gif\" />",
                  "<File Url = \"notes.TXT\" />",
                  "</HelpFileList>",
              }));
}

TEST_F(Help2Collection, FileListDoesNotWalkIntoLinkedFolders) {
    folder.write("images/logo.gif", "");
    // The folder symlink points back at its own parent, so entering it would never end. Only the
    // file symlink is listed, like a plain file.
    std::filesystem::create_directory_symlink(".", folder / "images/loop");
    std::filesystem::create_symlink("logo.gif", folder / "images/alias.gif");
    const std::string list = hxfText(project());
    EXPECT_NE(list.find("<File Url = \"images\\alias.gif\" />"), std::string::npos);
    EXPECT_NE(list.find("<File Url = \"images\\logo.gif\" />"), std::string::npos);
    EXPECT_EQ(list.find("loop"), std::string::npos);
}

TEST_F(Help2Collection, WritesTheFiveFilesThenThePages) {
    node(nullptr, core::kTopic, "A", "a.db", "IDH_A", "1");
    // Each file written must equal what its text function returns for the same project, and a.htm
    // must exist once the call returns.
    writeHelp2Collection(folder.path(), project());
    EXPECT_EQ(folder.read("demo.HxC"), hxcText(project()));
    EXPECT_EQ(folder.read("demo.HxT"), hxtText(project()));
    EXPECT_EQ(folder.read("demo.HxK"), hxkText(project()));
    EXPECT_EQ(folder.read("NamedURLIndex.HxK"), namedUrlIndexText(project()));
    // Listed before the page existed: the page appears through the tree only.
    EXPECT_EQ(folder.read("demo.HxF").find("a.htm"), folder.read("demo.HxF").rfind("a.htm"));
    EXPECT_TRUE(std::filesystem::exists(folder / "a.htm"));
}

}  // namespace
}  // namespace corvinel::outputs
