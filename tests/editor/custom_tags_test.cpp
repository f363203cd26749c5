/*
 * Checks the custom tag file in both directions. customTagsFileBytes writes each entry as a "/"
 * name line, "+" lines for the before text, a "-TagB" line and "+" lines for the after text, in
 * Shift_JIS with CR LF. parseCustomTags reads that text back, quirks and all. readCustomTagsFile
 * and writeCustomTagsFile work on disk together with CustomTagList and its chosen texts, and a
 * failed write is reported as a text::FileError that names the file.
 */
#include "editor/custom_tags.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::editor {
namespace {

using testing::sjis;
using testing::TempFolder;

TEST(CustomTagsFile, WritesEachEntryAsNamePlusLinesAndTheTagBLine) {
    const std::vector<CustomTag> tags = {
        {sjis("太字"), "<b>", "</b>"},
        {sjis("ソ表"), "<p>\r\n\r\n<i>", ""},
        {"empty", "", ""},
    };
    // Trace of the second entry: its before text "<p>\r\n\r\n<i>" splits at each CR LF into three
    // "+" lines, the middle one empty. The third entry's two empty texts give no "+" line, only
    // its name line and the TagB line.
    EXPECT_EQ(customTagsFileBytes(tags), sjis("/太字\r\n+<b>\r\n-TagB\r\n+</b>\r\n"
                                              "/ソ表\r\n+<p>\r\n+\r\n+<i>\r\n-TagB\r\n"
                                              "/empty\r\n-TagB\r\n"));
}

TEST(CustomTagsFile, ReadingKeepsItsQuirks) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<CustomTag> expected;
    };
    // Each case pairs file text with the entries it must give, plus a label that is printed when
    // the case fails.
    const Case cases[] = {
        {"every text read gets one final CR LF; empty lines and other lines are skipped",
         "\r\n/b\r\n+<b>\r\n\r\nnoise\r\n-TagB\r\n+</b>",
         {{"b", "<b>\r\n", "</b>\r\n"}}},
        {"'+' alone is an empty line of the text",
         "/p\n+<p>\n+\n+x\n-TagB\n",
         {{"p", "<p>\r\n\r\nx\r\n", ""}}},
        {"an entry without its '-' line takes the next entry's lines up to its '-' line",
         "/a\r\n+A1\r\n/b\r\n+B1\r\n-TagB\r\n+B2\r\n/c\r\n+C1\r\n-TagB\r\n",
         {{"a", "A1\r\nB1\r\n", "B2\r\n"}, {"b", "B1\r\n", "B2\r\n"}, {"c", "C1\r\n", ""}}},
        {"the last entry without its '-' line has no TagB",
         "/a\r\n+A1\r\n+A2",
         {{"a", "A1\r\nA2\r\n", ""}}},
        {"lone CR line ends count too", "/a\r+x\r-\r+y\r", {{"a", "x\r\n", "y\r\n"}}},
        {"no entry", "+x\r\n-TagB\r\n", {}},
    };
    // The label goes into the failure message, so a failing case shows which quirk broke.
    for (const Case& c : cases) {
        EXPECT_EQ(parseCustomTags(c.file), c.expected) << c.what;
    }
}

TEST(CustomTagsFile, RoundTripLosesOnlyOneFinalLineBreakOnceChosen) {
    TempFolder folder;
    const auto file = folder / "Settings" / "CustomTags.tag";
    // A file that does not exist yet reads as no entries, not as an error.
    EXPECT_TRUE(readCustomTagsFile(file).empty());
    const std::vector<CustomTag> typed = {
        {sjis("ソ太字"), "<b>\r\n", "</b>"},  // typed with a final line break
        {"gap", "<div>\r\n\r\n<p>", "</p>\r\n\r\n</div>"},
    };
    writeCustomTagsFile(file, typed);

    // Reading back and then choosing an entry drops one final line break: "<b>\r\n" as typed is
    // chosen as "<b>", while texts without a final break come back unchanged.
    CustomTagList list(readCustomTagsFile(file));
    ASSERT_EQ(list.tags().size(), 2u);
    EXPECT_EQ(list.tags()[0].TagName, sjis("ソ太字"));
    list.choose(0);
    EXPECT_EQ(list.chosenBefore(), "<b>");
    EXPECT_EQ(list.chosenAfter(), "</b>");
    list.choose(1);
    EXPECT_EQ(list.chosenBefore(), "<div>\r\n\r\n<p>");
    EXPECT_EQ(list.chosenAfter(), "</p>\r\n\r\n</div>");

    // What was clicked stays chosen when its entry changes or goes.
    list.replace(1, {"new", "<u>", "</u>"});
    list.remove(0);
    // Index 7 is past the end, so this remove changes nothing and the list keeps its one entry.
    list.remove(7);
    // Choosing an index past the end keeps the earlier choice, so the replaced entry's old texts
    // still come back below.
    list.choose(7);
    EXPECT_EQ(list.chosenBefore(), "<div>\r\n\r\n<p>");
    ASSERT_EQ(list.tags().size(), 1u);
    EXPECT_EQ(list.tags()[0], (CustomTag{"new", "<u>", "</u>"}));
}

// A file size limit stops the write part way, for root as well.
class FileSizeLimit final {
  public:
    // Lowers the soft file size limit for this process and ignores SIGXFSZ. A write past the limit
    // then fails with an error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit changes, and the hard limit stays as it was, so the destructor can
        // raise it back.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limit and the signal handler saved by the constructor.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

  private:
    // The limits in force before the constructor ran.
    rlimit m_old{};
    // The SIGXFSZ handler in force before the constructor ran.
    void (*m_oldHandler)(int) = nullptr;
};

TEST(CustomTagsFile, AFileThatCannotBeWrittenIsNamedAndKeepsItsContent) {
    TempFolder folder;
    const auto file = folder.write("Settings/CustomTags.tag", "/old\r\n-TagB\r\n");
    try {
        // 16 bytes is less than the 100-byte before text, so the write must stop part way.
        const FileSizeLimit limit(16);
        writeCustomTagsFile(file, {{"new", std::string(100, 'x'), ""}});
        // Reached only if the write did not throw.
        ADD_FAILURE() << "no error";
    } catch (const text::FileError& error) {
        EXPECT_EQ(error.file(), file);
    }
    // After the failed write the file still holds its old bytes, so a partial write never takes
    // the file's place.
    EXPECT_EQ(folder.read("Settings/CustomTags.tag"), "/old\r\n-TagB\r\n");

    // A plain file named "Other" stands where a folder is needed, so even an empty list cannot be
    // written.
    folder.write("Other", "a file where the folder should be");
    EXPECT_THROW(writeCustomTagsFile(folder / "Other/CustomTags.tag", {}), text::FileError);
}

}  // namespace
}  // namespace corvinel::editor
