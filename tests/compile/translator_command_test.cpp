/*
 * Tests building the translator's command and its inputs. translatorCommand gives an argument
 * vector and a text line for display, holding the program, the project's .hhp, the image folder
 * list, the TZuJSHelp output folder under the project, the default topic and the title, with an
 * optional --search flag first. imageFolderList collects project subfolders. defaultTopic takes
 * the page the translator opens first from the project's default page or its content tree.
 */
#include "compile/translator_command.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/content_tree.h"
#include "core/project_settings.h"
#include "outputs/output_project.h"
#include "support/temp_folder.h"

namespace corvinel::compile {
namespace {

using Arguments = std::vector<std::string>;

TEST(TranslatorCommandTest, TheExampleLineAndItsFiveArguments) {
    // Arguments in order: translator path, project folder, stem, image folder list, default topic,
    // title.
    const ToolCommand command =
        translatorCommand("/App/TZuJSHelpTranslator/zujshelp", "/Proj", "demo",
                          "/Proj/Default,/Proj/images", "html/20051130184730187.htm", "Demo help");
    // The text quotes every piece and doubles the quotes around the default topic, while the
    // vector holds each piece bare.
    EXPECT_EQ(
        command.text,
        R"("/App/TZuJSHelpTranslator/zujshelp" "/Proj/demo.hhp" "/Proj/Default,/Proj/images" )"
        R"("/Proj/TZuJSHelp" ""html/20051130184730187.htm"" "Demo help")");
    EXPECT_EQ(command.arguments, (Arguments{"/App/TZuJSHelpTranslator/zujshelp", "/Proj/demo.hhp",
                                            "/Proj/Default,/Proj/images", "/Proj/TZuJSHelp",
                                            "html/20051130184730187.htm", "Demo help"}));
}

TEST(TranslatorCommandTest, TheSearchOptionComesBeforeThePositionalArguments) {
    const ToolCommand command =
        translatorCommand("/App/zujshelp", "/Proj", "demo", "", "html/a.htm", "t", true);
    // The flag comes right after the program in both forms, and the empty image list keeps its
    // place as "".
    EXPECT_EQ(command.text, R"("/App/zujshelp" --search "/Proj/demo.hhp" "" "/Proj/TZuJSHelp" )"
                            R"(""html/a.htm"" "t")");
    EXPECT_EQ(command.arguments, (Arguments{"/App/zujshelp", "--search", "/Proj/demo.hhp", "",
                                            "/Proj/TZuJSHelp", "html/a.htm", "t"}));
}

TEST(TranslatorCommandTest, EmptyPiecesKeepTheirPlacesAndATitleStaysText) {
    const ToolCommand command = translatorCommand("/App/TZuJSHelpTranslator/zujshelp", "/Proj",
                                                  "demo", "", "", "A; $(rm -rf x) `id` \x83\x5c");
    // The text only wraps pieces in quotes and escapes nothing inside them, while the vector
    // passes the title as one literal argument.
    EXPECT_EQ(command.text, R"("/App/TZuJSHelpTranslator/zujshelp" "/Proj/demo.hhp" "" )"
                            R"("/Proj/TZuJSHelp" "" "A; $(rm -rf x) `id` )"
                            "\x83\x5c\"");
    EXPECT_EQ(command.arguments,
              (Arguments{"/App/TZuJSHelpTranslator/zujshelp", "/Proj/demo.hhp", "",
                         "/Proj/TZuJSHelp", "", "A; $(rm -rf x) `id` \x83\x5c"}));
}

// Quotes in a folder name once moved the output folder out of the project.
TEST(TranslatorCommandTest, QuotesInPathsStayInsideTheirArgumentsAndOnlyTheTitleDropsThem) {
    const ToolCommand command =
        translatorCommand("/App/zujshelp", "/a\" \"/P", "demo", "/a\" \"/P/img\" \"x",
                          "html/\"q\".htm", "\"Demo\" help \"");
    // Quotes inside paths stay in their arguments. Only the vector's title loses its quotes, so
    // "\"Demo\" help \"" becomes "Demo help ". The text keeps all quotes, so its word breaks no
    // longer match the arguments.
    EXPECT_EQ(command.arguments,
              (Arguments{"/App/zujshelp", "/a\" \"/P/demo.hhp", "/a\" \"/P/img\" \"x",
                         "/a\" \"/P/TZuJSHelp", "html/\"q\".htm", "Demo help "}));
    EXPECT_EQ(command.text, R"("/App/zujshelp" "/a" "/P/demo.hhp" "/a" "/P/img" "x" )"
                            R"("/a" "/P/TZuJSHelp" ""html/"q".htm"" ""Demo" help "")");
}

// The translator reads its arguments as Shift_JIS; the paths on disk are UTF-8.
TEST(TranslatorCommandTest, PathsReachTheTranslatorInShiftJis) {
    const ToolCommand command = translatorCommand("/アプリ/zujshelp", "/作業/プロジェクト",
                                                  "ヘルプ", "/作業/プロジェクト/画像", "", "t");
    // The program path stays UTF-8 in the vector, while the paths built from the project are
    // converted to Shift_JIS.
    EXPECT_EQ(command.arguments,
              (Arguments{"/アプリ/zujshelp", testing::sjis("/作業/プロジェクト/ヘルプ.hhp"),
                         testing::sjis("/作業/プロジェクト/画像"),
                         testing::sjis("/作業/プロジェクト/TZuJSHelp"), "", "t"}));
    // 17 bytes are the quote, "/", three kana of two bytes each, and "/zujshelp" of nine bytes.
    EXPECT_EQ(command.text.substr(0, 17), "\"" + testing::sjis("/アプリ/zujshelp"));
}

TEST(ImageFolderListTest, EveryFolderButTheTwoOutputFoldersInExactCase) {
    const testing::TempFolder project;
    // A project with no subfolders gives an empty list.
    EXPECT_EQ(imageFolderList(project.path()), "");

    // Only the two output folders spelled in exactly this case are left out. Spelled in other
    // cases, they count as image folders.
    for (const char* folder : {"images", "Default", "TZuJSHelp", "JavaHelpSearch", "tzujshelp",
                               "JAVAHELPSEARCH", "Capture"}) {
        std::filesystem::create_directory(project / folder);
    }
    project.write("demo.hhp", "");
    const std::string base = project.path().string() + "/";
    // The file demo.hhp is not listed. Folders are sorted by bytes, so capitals come first, and
    // joined with commas and no trailing comma.
    EXPECT_EQ(imageFolderList(project.path()), base + "Capture," + base + "Default," + base +
                                                   "JAVAHELPSEARCH," + base + "images," + base +
                                                   "tzujshelp");
}

core::TTopicItem node(core::TopicKind kind, const char* fileName, bool bookEdit = false) {
    core::TTopicItem item;
    item.Kind = kind;
    item.FileName = text::SjisText(fileName);
    item.BookEdit = bookEdit;
    return item;
}

// The default topic the translator gets for a project's defaultpage and tree.
std::string topicFor(const std::string& defaultpage, const core::ContentTree& tree) {
    core::ProjectSettings settings;
    settings.defaultpage = text::SjisText(defaultpage);
    const outputs::OutputProject project{"/Proj", "demo", settings, tree, false, {}};
    // defaultTopic turns a ".db" page into the same name under "html/" with ".htm".
    return defaultTopic(project.defaultPage());
}

TEST(DefaultTopicTest, DefaultPageElseTheFirstListedNodeInTreeOrder) {
    core::ContentTree tree;
    EXPECT_EQ(topicFor("", tree), "");
    // The default page is used even when the tree is empty.
    EXPECT_EQ(topicFor("intro.db", tree), "html/intro.htm");

    core::TreeNode& header = tree.appendChild(nullptr, node(core::kHeader, "h1.db"));
    core::TreeNode& nested = tree.appendChild(&header, node(core::kHeader, "h2.db"));
    tree.appendChild(&nested, node(core::kFileOnlyKind, "third.db"));
    // Headers and file-only nodes never count as a topic.
    EXPECT_EQ(topicFor("", tree), "") << "only headers without a page";

    tree.appendChild(nullptr, node(core::kTopic, "later.db"));
    tree.appendChild(&nested, node(core::kTopic, "\x83\x5c.db"));
    // Depth first, so a topic nested under the first header beats a later top-level topic.
    EXPECT_EQ(topicFor("", tree), "html/\x83\x5c.htm") << "depth first";

    tree.insert(&header, 0, node(core::kHeader, "book.db", true));
    // A header marked BookEdit counts as a page, and when inserted first under the header it wins.
    EXPECT_EQ(topicFor("", tree), "html/book.htm");
    // A set default page still wins over the tree.
    EXPECT_EQ(topicFor("intro.db", tree), "html/intro.htm");
}

}  // namespace
}  // namespace corvinel::compile
