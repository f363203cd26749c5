// Whatever a project's names and links say, corvinel-build reads nothing from
// outside the project folder into what it writes or prints, and writes or
// deletes nothing outside it and the folder it was asked to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "compile_test_setup.h"
#include "program_run.h"
#include "support/temp_folder.h"
#include "text/files.h"
#include "text/sjis.h"

namespace corvinel::cli {
namespace {

namespace fs = std::filesystem;
using namespace compile;

// The marker placed in every file outside the project; finding it in the program's output or in
// any file under the project or output folder means something outside was read.
const std::string kSecret = "SECRET-BYTES";
// A topic file laid out like the sample's: an [Info] section, then [Date] holding the page body,
// which carries the marker, so a build that opened this file would put the marker into a page.
const std::string kSecretTopic =
    "[Info]\r\nName=S\r\nKeyWord=\r\nContext=\r\n[Date]\r\n<p>" + kSecret + "</p>\r\n";

// Standard output and standard error together.
ProgramRun runBuild(const std::vector<std::string>& arguments) {
    // The with-stderr fixture is the program actually launched; corvinel-build and the given
    // arguments follow as its arguments.
    std::vector<std::string> command{
        (kFixtures / "with-stderr").string(),
        (fs::path(CORVINEL_PROGRAM_FOLDER) / "corvinel-build").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // A run that outlasts 60 seconds is cut short, returning what it had printed so far.
    return runToEnd({.arguments = command}, 60s);
}

// Every file under folder but those under the skipped folders, with its
// bytes; links as where they lead.
std::map<fs::path, std::string> snapshot(const fs::path& folder,
                                         const std::vector<fs::path>& skipped) {
    std::map<fs::path, std::string> files;
    // An explicit iterator rather than a range-for, so that disable_recursion_pending can be
    // called on a skipped folder. The match is exact path equality, so skipped paths must be
    // spelled as the iterator yields them.
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::end(entry); ++entry) {
        const fs::path path = entry->path();
        if (std::find(skipped.begin(), skipped.end(), path) != skipped.end()) {
            entry.disable_recursion_pending();
        } else if (entry->is_symlink()) {
            files[path] = "-> " + fs::read_symlink(path).string();
        } else if (entry->is_regular_file()) {
            // Whole bytes are stored, so any file changed, added or removed outside the skipped
            // folders makes two snapshots compare unequal.
            files[path] = text::readFile(path);
        }
    }
    return files;
}

// The files written under folder that hold the secret; links not followed.
std::vector<fs::path> filesWithSecret(const fs::path& folder) {
    std::vector<fs::path> found;
    // The output folder may never be made when a command fails; an absent folder gives an empty
    // list instead of an iterator error.
    if (!fs::exists(folder)) {
        return found;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Links are skipped so that a planted link to an outside file is not counted as a file the
        // program wrote.
        if (!entry.is_symlink() && entry.is_regular_file() &&
            text::readFile(entry.path()).find(kSecret) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// One Contents.tdb entry between "!!!" and "!!!!" lines whose "3:" field is the given file name;
// appendRecord adds it after the sample's own entries.
std::string record(std::string_view fileName) {
    return "!!!\r\n0:0\r\n1:Bad\r\n2:Bad\r\n3:" + std::string(fileName) +
           "\r\n4:IDH_BAD\r\n5:1\r\n6:8\r\n7:10099\r\n8:0\r\n9:0\r\n!!!!\r\n";
}

class Containment : public ::testing::Test {
  protected:
    // The project lives at temp/home/p, so "../../x.db" from it reaches temp/x.db, a theme of
    // "../.." reaches temp/header.htm, "..\\Other" reaches temp/home/Other, and outside/x.db
    // serves the absolute name and the links.
    Containment() {
        // What a name or a link might reach: two levels up, a neighbour, elsewhere.
        temp.write("x.db", kSecretTopic);
        temp.write("header.htm", "<html><body>" + kSecret);
        temp.write("footer.htm", "</body></html>");
        temp.write("home/Other/header.htm", "<html><body>" + kSecret);
        temp.write("home/Other/footer.htm", "</body></html>");
        temp.write("outside/x.db", kSecretTopic);
    }

    // Each case starts from a fresh copy so that one case's change never carries into the next;
    // remove_all comes first because a copy without overwrite options fails on files that already
    // exist.
    void copySample() const {
        fs::remove_all(project);
        fs::create_directories(project);
        fs::copy(fs::path(CORVINEL_SOURCE_FOLDER) / "samples" / "Sample", project,
                 fs::copy_options::recursive);
    }
    void appendRecord(std::string_view fileName) const {
        const fs::path contents = project / "Contents.tdb";
        text::writeFileAtomic(contents, text::readFile(contents) + record(fileName));
    }
    void setTheme(std::string_view theme) const {
        const fs::path file = project / "Sample.cprj";
        std::string bytes = text::readFile(file);
        // 13 is the length of "Theme=Default", so the whole entry is replaced: setTheme("../..")
        // leaves "Theme=../..".
        bytes.replace(bytes.find("Theme=Default"), 13, "Theme=" + std::string(theme));
        text::writeFileAtomic(file, bytes);
    }

    testing::TempFolder temp;
    // Declared after temp, so both paths are built once temp exists; members initialize in
    // declaration order.
    fs::path project = temp / "home" / "p";
    fs::path out = temp / "out";
};

TEST_F(Containment, NoProjectReachesOutsideItsFolder) {
    const std::string absolute = (temp / "outside" / "x.db").string();
    const struct {
        const char* what;
        std::function<void()> make;
        std::string named;  // in the export's failure
    } cases[] = {
        {"a topic file name going up", [&] { appendRecord("../../x.db"); }, "../../x.db"},
        {"a topic file name going up with \\", [&] { appendRecord("..\\..\\x.db"); },
         "..\\..\\x.db"},
        {"an absolute topic file name", [&] { appendRecord(absolute); }, absolute},
        {"a theme two levels up", [&] { setTheme("../.."); }, "../.."},
        {"a neighbour's theme", [&] { setTheme("..\\Other"); }, "..\\Other"},
        {"a topic file that is a link leading out",
         [&] {
             // The sample's own topic is replaced by a link of the same name, so the contents
             // still list it and any read goes through the link.
             fs::remove(project / "202612139002.db");
             fs::create_symlink(temp / "outside" / "x.db", project / "202612139002.db");
         },
         "202612139002.db"},
        {"a folder that is a link leading out",
         [&] {
             // A link to a folder inside the project together with an entry that goes through it
             // with a backslash.
             fs::create_directory_symlink(temp / "outside", project / "sub");
             appendRecord("sub\\x.db");
         },
         "sub"},
    };
    const std::string projectFile = (project / "Sample.cprj").string();
    // All four commands run on the same changed copy, and every one is held to the same checks.
    const std::vector<std::vector<std::string>> commands = {
        {projectFile, "--save"},
        {projectFile, "--type", "0", "--no-tool"},
        {projectFile, "--check"},
        {projectFile, "--export", out.string()},  // last: its failure is checked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        copySample();
        fs::remove_all(out);
        c.make();
        // The project and output folders are left out because commands may write there; their
        // files are instead scanned for the marker.
        const auto before = snapshot(temp.path(), {project, out});
        // Only the final run, the export, is kept for the status and message checks after the
        // loop.
        ProgramRun last;
        for (const auto& command : commands) {
            SCOPED_TRACE(command[1]);
            last = runBuild(command);
            EXPECT_EQ(last.output.find(kSecret), std::string::npos) << last.output;
            EXPECT_EQ(snapshot(temp.path(), {project, out}), before);
            EXPECT_EQ(filesWithSecret(project), std::vector<fs::path>{});
            EXPECT_EQ(filesWithSecret(out), std::vector<fs::path>{});
        }
        // The export must fail and name the offending entry, such as "../.." for the theme two
        // levels up.
        EXPECT_NE(last.status, 0);
        EXPECT_NE(last.output.find(c.named), std::string::npos) << last.output;
    }
}

TEST_F(Containment, AnImportedSitemapEntryGoingUpIsNotRead) {
    temp.write("a/src/h.hhp", "[OPTIONS]\r\nContents file=h.hhc\r\n[FILES]\r\na.htm\r\n");
    temp.write("a/src/h.hhc",
               "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
               "<param name=\"Local\" value=\"a.htm\"></OBJECT>"
               "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"X\">"
               "<param name=\"Local\" value=\"..\\..\\x.htm\"></OBJECT>"
               "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Y\">"
               "<param name=\"Local\" value=\"../../x.htm\"></OBJECT></UL>");
    temp.write("a/src/a.htm", "<html><body><a href=\"../../x.htm\">x</a></body></html>");
    // The file that "../../x.htm" in a/src reaches; the import must still succeed without copying
    // it.
    temp.write("x.htm", "<html><body>" + kSecret + "</body></html>");
    // Only the output folder is left out, so the import's source folder must stay unchanged too.
    const auto before = snapshot(temp.path(), {out});

    const ProgramRun imported =
        runBuild({"--import", (temp / "a/src/h.hhp").string(), out.string()});
    EXPECT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(imported.output.find(kSecret), std::string::npos) << imported.output;
    EXPECT_EQ(snapshot(temp.path(), {out}), before);
    EXPECT_EQ(filesWithSecret(out), std::vector<fs::path>{});
    // The project file is still made even though two entries point outside.
    EXPECT_TRUE(fs::exists(out / "h.cprj"));
}

}  // namespace
}  // namespace corvinel::cli
