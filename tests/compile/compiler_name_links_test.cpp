/*
 * Tests how the compile step names files for the compiler. compilerNames turns the names written
 * for a help project into the compiler's input list and the name of its compiled file. For the
 * lifetime of one object, CompilerNameLinks adds symbolic links under the project so those
 * Shift_JIS byte names reach the UTF-8 files on disk, and it removes them when destroyed.
 * adoptCompiledFile moves what the compiler wrote under the Shift_JIS name onto the UTF-8 name.
 */
#include "compile/compiler_name_links.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text/files.h"
#include "text/stored_path.h"

namespace corvinel::compile {
namespace {

namespace fs = std::filesystem;
using testing::sjis;

TEST(CompilerNamesTest, AreTheFilesTheWriterListedInTheOrderTheCompilerOpensThem) {
    // The compiled file is not an input. Inputs are the project, contents and index files, then
    // the default topic, then the listed files, and the default topic stays twice when it is also
    // listed.
    const outputs::HtmlHelpNames written{sjis("ヘルプ.hhp"),
                                         sjis("ヘルプ.hhc"),
                                         sjis("ヘルプ.hhk"),
                                         sjis("ヘルプ.chm"),
                                         sjis("画面の見方.htm"),
                                         {sjis("画面の見方.htm"), "Default\\" + sjis("矢印.gif")},
                                         1};
    const CompilerNames names = compilerNames(written);
    EXPECT_EQ(names.inputs,
              (std::vector<std::string>{sjis("ヘルプ.hhp"), sjis("ヘルプ.hhc"), sjis("ヘルプ.hhk"),
                                        sjis("画面の見方.htm"), sjis("画面の見方.htm"),
                                        "Default\\" + sjis("矢印.gif")}));
    EXPECT_EQ(names.compiledFile, sjis("ヘルプ.chm"));

    const CompilerNames bare =
        compilerNames({"demo.hhp", "demo.hhc", "demo.hhk", "demo.chm", {}, {}, 0});
    EXPECT_EQ(bare.inputs, (std::vector<std::string>{"demo.hhp", "demo.hhc", "demo.hhk"}))
        << "no default topic";
}

// Every entry under folder, links not followed, with what a link points at.
std::vector<std::string> entriesUnder(const fs::path& folder) {
    std::vector<std::string> entries;
    // recursive_directory_iterator does not follow directory links by default, so a folder link
    // appears once with its target and nothing beneath it.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string line = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            line += " -> " + fs::read_symlink(entry.path()).string();
        }
        entries.push_back(line);
    }
    // Sorted so that comparing two snapshots does not depend on iteration order.
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(CompilerNameLinksTest, ShiftJisNamesLeadToTheUtf8FilesUntilTheLinksGo) {
    const testing::TempFolder top;
    top.write("外.htm", "outside");
    const fs::path project = top / "p";
    top.write("p/画面の見方.htm", "page");
    top.write("p/index.htm", "index");
    top.write("p/和風/矢印.gif", "arrow");
    top.write("p/和風/back.gif", "back");
    top.write("p/既存.htm", "utf-8 page");
    top.write("p/" + sjis("既存.htm"), "the user's own file");
    const std::vector<std::string> before = entriesUnder(project);

    {
        // The names cover a plain page, a name with no Japanese, a file in a Japanese folder, an
        // ASCII file in that folder, a name the user already owns, a missing file, one that climbs
        // out with "..", and a repeat.
        const CompilerNameLinks links(
            project, {{sjis("画面の見方.htm"), "index.htm", sjis("和風\\矢印.gif"),
                       sjis("和風") + "\\back.gif", sjis("既存.htm"), sjis("無い.htm"),
                       sjis("..\\外.htm"), sjis("画面の見方.htm")},
                      "p.chm"});
        // As the compiler opens them: raw bytes, "\" taken as "/".
        EXPECT_EQ(text::readFile(project / sjis("画面の見方.htm")), "page");
        EXPECT_EQ(text::readFile(project / sjis("和風") / sjis("矢印.gif")), "arrow");
        EXPECT_EQ(text::readFile(project / sjis("和風") / "back.gif"), "back");
        // A file that already has the Shift_JIS name is kept, not replaced by a link.
        EXPECT_EQ(text::readFile(project / sjis("既存.htm")), "the user's own file");
        // No link is made for a missing target, and none is made outside the project folder.
        EXPECT_FALSE(fs::exists(fs::symlink_status(project / sjis("無い.htm"))));
        EXPECT_FALSE(fs::exists(fs::symlink_status(top / sjis("外.htm"))));
        // Each link is listed once. The folder link covers back.gif, but a file whose own name
        // differs needs its own link inside the real UTF-8 folder.
        EXPECT_EQ(links.links(),
                  (std::vector<fs::path>{project / sjis("画面の見方.htm"), project / sjis("和風"),
                                         project / "和風" / sjis("矢印.gif")}));
        // The folder link points at its UTF-8 sibling by a relative target.
        EXPECT_EQ(fs::read_symlink(project / sjis("和風")), "和風");
    }
    // Once the object is gone, the tree matches the earlier snapshot exactly.
    EXPECT_EQ(entriesUnder(project), before);
}

TEST(CompilerNameLinksTest, TheCompiledFileTakesItsUtf8NameAndAnEarlierOneCannotPassForIt) {
    const testing::TempFolder project;
    // A stale file under the Shift_JIS name and an earlier build under the UTF-8 name.
    project.write(sjis("ヘルプ.chm"), "left by an earlier run");
    project.write("ヘルプ.chm", "earlier build");
    project.write("和風/page.htm", "");
    const CompilerNames names{{}, sjis("和風\\ヘルプ.chm")};
    {
        CompilerNameLinks links(project.path(), {{}, sjis("ヘルプ.chm")});
        EXPECT_EQ(links.compiledFile(), project / "ヘルプ.chm");
        // Construction removes the stale file, so only fresh compiler output can be adopted.
        EXPECT_FALSE(fs::exists(project / sjis("ヘルプ.chm"))) << "the stale file is gone";
        // When the compiler has written nothing, adopting leaves the earlier build in place.
        links.adoptCompiledFile();  // the compiler wrote nothing
        EXPECT_EQ(project.read("ヘルプ.chm"), "earlier build");

        project.write(sjis("ヘルプ.chm"), "compiled");  // as the compiler writes it
        links.adoptCompiledFile();
        EXPECT_EQ(project.read("ヘルプ.chm"), "compiled");
    }
    {
        // In a folder named in Japanese, reached through the folder's link.
        CompilerNameLinks links(project.path(), names);
        // The folder part of the name is translated to UTF-8 as well.
        EXPECT_EQ(links.compiledFile(), project / "和風" / "ヘルプ.chm");
        project.write(sjis("和風") + "/" + sjis("ヘルプ.chm"), "compiled");
        links.adoptCompiledFile();
    }
    // After both objects are gone, only UTF-8 names remain. The output written through the folder
    // link now sits in the real folder.
    EXPECT_EQ(entriesUnder(project.path()),
              (std::vector<std::string>{"ヘルプ.chm", "和風", "和風/page.htm", "和風/ヘルプ.chm"}));

    // A compiled-file name that climbs out of the project throws at construction.
    EXPECT_THROW(CompilerNameLinks(project.path(), {{}, "..\\out.chm"}), text::UnsafeNameError);
}

}  // namespace
}  // namespace corvinel::compile
