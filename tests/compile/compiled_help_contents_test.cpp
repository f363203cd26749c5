/*
 * Checks holdsEveryFile, which decides whether a compiled .chm still holds each listed file with
 * the same bytes as the file on disk. Before each test the fixture writes two pages and a project
 * file, then runs chmcmd in the temporary folder to build demo.chm. Each test then changes one
 * side (the disk files, the list of names, or the .chm itself) and expects the check to fail.
 */
#include "compile/compiled_help_contents.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile_test_setup.h"
#include "process_output.h"
#include "support/temp_folder.h"
#include "text/files.h"

namespace corvinel::compile {
namespace {

namespace fs = std::filesystem;

// A .chm made by the real compiler from two pages, one in a subfolder.
class CompiledHelpContentsTest : public ::testing::Test {
  protected:
    // Runs the compiler to its end through outputToEnd and discards its output, so demo.chm exists
    // before any test body starts.
    CompiledHelpContentsTest() {
        folder.write("a.htm", "<html><head><title>A</title></head><body>a</body></html>\r\n");
        folder.write("sub/b.htm", "<html><head><title>B</title></head><body>b</body></html>\r\n");
        folder.write(
            "demo.hhp",
            "[OPTIONS]\r\nCompiled file=demo.chm\r\n\r\n[FILES]\r\na.htm\r\nsub\\b.htm\r\n");
        // The [FILES] section names the subfolder page with a backslash, and the default list in
        // whole() repeats that form.
        outputToEnd({.arguments = {"/usr/bin/chmcmd", "demo.hhp"},
                     .workingFolder = folder.path(),
                     .output = ChildOutput::Discard});
    }

    bool whole(const std::vector<std::string>& files = {"a.htm", "sub\\b.htm"}) const {
        return holdsEveryFile(folder / "demo.chm", folder.path(), files);
    }

    testing::TempFolder folder;
};

TEST_F(CompiledHelpContentsTest, AChmIsWholeWhenEveryListedFileReadsBackAsOnDisk) {
    ASSERT_TRUE(whole());
    // The same files still match when named with a forward slash or a leading "./".
    EXPECT_TRUE(whole({"sub/b.htm", "./a.htm"}));
    EXPECT_FALSE(whole({"a.htm", "c.htm"})) << "a file on neither side";
    folder.write("c.htm", "<p>c</p>");
    EXPECT_FALSE(whole({"a.htm", "c.htm"})) << "a file the .chm lacks";
    folder.write("a.htm", "<html><head><title>A</title></head><body>changed</body></html>\r\n");
    EXPECT_FALSE(whole()) << "a file whose bytes differ";
    // A .chm that does not exist is never whole.
    EXPECT_FALSE(holdsEveryFile(folder / "none.chm", folder.path(), {"a.htm"}));
}

TEST_F(CompiledHelpContentsTest, AChmCutShortIsNotWhole) {
    const std::string bytes = text::readFile(folder / "demo.chm");
    // The file is cut to nothing, to half and to one byte short, and every cut must fail the
    // check.
    for (const std::size_t size : {std::size_t{0}, bytes.size() / 2, bytes.size() - 1}) {
        folder.write("demo.chm", bytes.substr(0, size));
        EXPECT_FALSE(whole()) << size << " of " << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace corvinel::compile
