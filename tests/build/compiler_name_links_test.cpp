/*
 * Tests how the build reads the names a help project file hands the compiler, and how
 * CompilerNameLinks lets those Shift_JIS byte names reach the UTF-8 files on disk.
 * compilerInputNames is checked on a whole project text, and hasBackslashTrailByte on names whose
 * characters may end in the backslash byte. The links are checked on a temporary folder tree.
 * entriesUnder takes a listing of that tree before and after, so the last test also shows that the
 * links last only as long as the CompilerNameLinks object.
 */
#include "build/compiler_name_links.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text/files.h"

namespace corvinel::build {
namespace {

namespace fs = std::filesystem;
using testing::sjis;

TEST(CompilerInputNamesTest, AreTheDefaultTopicAndTheFilesSectionAsWritten) {
    // Keys and section names are written in mixed case and padded with spaces, and the default
    // topic also appears in [files]. The expected list therefore shows trimming, case-blind
    // matching and duplicates kept in order, while the [WINDOWS], [ALIAS] and [MAP] lines add
    // nothing.
    const std::string hhp =
        "[OPTIONS]\r\nCompiled file=Sample.chm\r\n default TOPIC = " + sjis("画面の見方.htm") +
        " \r\nTitle=x\r\n\r\n[WINDOWS]\r\ndefwnd=\"x\",\"a.hhc\"\r\n\r\n"
        "[files]\r\n" +
        sjis("画面の見方.htm") + "\r\n  index.htm\r\nDefault\\" + sjis("矢印.gif") +
        "\r\n\r\n[ALIAS]\r\nIDH_A=a.htm\r\n\r\n[MAP]\r\n#define IDH_A 1\r\n";
    EXPECT_EQ(compilerInputNames(hhp),
              (std::vector<std::string>{sjis("画面の見方.htm"), sjis("画面の見方.htm"), "index.htm",
                                        "Default\\" + sjis("矢印.gif")}));
    // An empty default topic and an empty files section give no names at all, not an empty string.
    EXPECT_TRUE(compilerInputNames("[OPTIONS]\r\nDefault topic=\r\n[FILES]\r\n").empty());
}

TEST(CompilerInputNamesTest, ABackslashSecondByteIsToldFromASeparator) {
    struct Case {
        std::string name;
        bool unopenable;
    };
    // ソ and 表 end in the byte 0x5C in Shift_JIS, so they count even after a real separator. The
    // half-width ｿ is one byte, so the backslash after it is a separator. A lone lead byte at the
    // end has no trail byte to test.
    for (const Case& c : {
             Case{sjis("ソフトの表示.htm"), true},
             Case{sjis("表.htm"), true},
             Case{"sub\\" + sjis("ソ.htm"), true},
             Case{sjis("画面の見方.htm"), false},
             Case{"Default\\header.htm", false},
             Case{sjis("ｿ") + "\\a.htm", false},  // a single-byte katakana, then a separator
             Case{"a" + sjis("ソ").substr(0, 1), false},
         }) {
        EXPECT_EQ(hasBackslashTrailByte(c.name), c.unopenable) << c.name;
    }
}

// Every entry under folder, links not followed, with what a link points at.
std::vector<std::string> entriesUnder(const fs::path& folder) {
    // The iterator does not descend into linked folders by default, so a folder link shows once,
    // with its target.
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string line = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            line += " -> " + fs::read_symlink(entry.path()).string();
        }
        entries.push_back(line);
    }
    // Sorting makes the listing comparable whatever order the iterator yields.
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(CompilerNameLinksTest, ShiftJisNamesLeadToTheUtf8FilesUntilTheLinksGo) {
    const testing::TempFolder top;
    // 外.htm lies above the project folder, so the name ..\外.htm points outside the project.
    top.write("外.htm", "outside");
    const fs::path project = top / "p";
    top.write("p/画面の見方.htm", "page");
    top.write("p/index.htm", "index");
    top.write("p/和風/矢印.gif", "arrow");
    top.write("p/和風/back.gif", "back");
    // A UTF-8 file and a Shift_JIS file of the same name both exist, and the Shift_JIS one must
    // keep its own content rather than become a link.
    top.write("p/既存.htm", "utf-8 page");
    top.write("p/" + sjis("既存.htm"), "the user's own file");
    const std::vector<std::string> before = entriesUnder(project);

    {
        // The names cover a converted file, an ASCII one, a file under a converted folder, an
        // ASCII file under it, an existing name, a missing file, a path leaving the project and a
        // repeat.
        const CompilerNameLinks links(
            project, {sjis("画面の見方.htm"), "index.htm", sjis("和風\\矢印.gif"),
                      sjis("和風") + "\\back.gif", sjis("既存.htm"), sjis("無い.htm"),
                      sjis("..\\外.htm"), sjis("画面の見方.htm")});
        // As the compiler opens them: raw bytes, "\" taken as "/".
        EXPECT_EQ(text::readFile(project / sjis("画面の見方.htm")), "page");
        EXPECT_EQ(text::readFile(project / sjis("和風") / sjis("矢印.gif")), "arrow");
        EXPECT_EQ(text::readFile(project / sjis("和風") / "back.gif"), "back");
        EXPECT_EQ(text::readFile(project / sjis("既存.htm")), "the user's own file");
        // No link is made for a missing target or for a name outside the project.
        EXPECT_FALSE(fs::exists(fs::symlink_status(project / sjis("無い.htm"))));
        EXPECT_FALSE(fs::exists(fs::symlink_status(top / sjis("外.htm"))));
        // Only three links result. The repeated name is linked once, and the folder link serves
        // back.gif, while 矢印.gif still needs its own link inside the UTF-8 folder.
        EXPECT_EQ(links.links(),
                  (std::vector<fs::path>{project / sjis("画面の見方.htm"), project / sjis("和風"),
                                         project / "和風" / sjis("矢印.gif")}));
        // The folder link's target is relative: the UTF-8 name beside it.
        EXPECT_EQ(fs::read_symlink(project / sjis("和風")), "和風");
    }
    // Leaving the scope removes every link and leaves the user's files as they were.
    EXPECT_EQ(entriesUnder(project), before);
}

}  // namespace
}  // namespace corvinel::build
