/*
 * Tests StoredName, a Shift JIS byte name using backslash or slash separators, as it splits into
 * segments, folder, file name and extension, tells absolute names and pages apart, builds a
 * case-folded key and maps onto disk. Each case is checked through one StoredName, so all
 * accessors must agree, and folder plus file name must rebuild the input exactly. The chosen names
 * put 0x5C or an ASCII letter in the trail byte of a double-byte character, which a byte-wise
 * reading would split or fold.
 */
#include "text/stored_name.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace corvinel::text {
namespace {

using testing::sjis;

// Copies the views from segments() into strings so they compare against the expected list.
std::vector<std::string> segmentsOf(const StoredName& name) {
    const auto views = name.segments();
    return {views.begin(), views.end()};
}

TEST(StoredNameTest, ReadsItsPartsWithoutCuttingDoubleByteCharacters) {
    struct Case {
        std::string name;
        std::vector<std::string> segments;
        bool absolute;
        std::string folder;
        std::string extension;
        // As the cases show, only .htm and .html, in any case, make a page; ".Db" does not.
        bool page;
        // Whether some double-byte character in the name ends in 0x5C, as "ソ" and "表" do; the
        // half-width "ｿ" is a single byte and does not count.
        bool backslashTrailByte;
        // As the cases show, the key uses '/' for separators and lowers ASCII letters. It drops
        // empty and "." segments and leading slashes, while ".." and a drive such as "c:" are
        // kept.
        std::string key;
    };
    const std::string so = sjis("ソ");   // 0x83 0x5C
    const std::string hyo = sjis("表");  // 0x95 0x5C
    const std::string a = sjis("ア");    // 0x83 0x41: its trail byte is "A"
    for (const Case& c : {
             // Only the first backslash splits here; the 0x5C of "ソ" stays inside its character.
             Case{"sub\\" + so + ".htm",
                  {"sub", so + ".htm"},
                  false,
                  "sub\\",
                  ".htm",
                  true,
                  true,
                  "sub/" + so + ".htm"},
             Case{so, {so}, false, "", "", false, true, so},
             Case{hyo + "\\a.HTML",
                  {hyo, "a.HTML"},
                  false,
                  hyo + "\\",
                  ".HTML",
                  true,
                  true,
                  hyo + "/a.html"},
             Case{sjis("画面の見方.htm"),
                  {sjis("画面の見方.htm")},
                  false,
                  "",
                  ".htm",
                  true,
                  false,
                  sjis("画面の見方.htm")},
             Case{sjis("ｿ") + "\\a.htm",
                  {sjis("ｿ"), "a.htm"},
                  false,
                  sjis("ｿ") + "\\",
                  ".htm",
                  true,
                  false,
                  sjis("ｿ") + "/a.htm"},
             Case{a + "B.Db", {a + "B.Db"}, false, "", ".Db", false, false, a + "b.db"},
             Case{"/x", {"", "x"}, true, "/", "", false, false, "x"},
             Case{"C:\\x.htm", {"C:", "x.htm"}, true, "C:\\", ".htm", true, false, "c:/x.htm"},
             Case{"C:page.htm", {"C:page.htm"}, true, "", ".htm", true, false, "c:page.htm"},
             Case{"\\\\server\\share\\a.htm",
                  {"", "", "server", "share", "a.htm"},
                  true,
                  "\\\\server\\share\\",
                  ".htm",
                  true,
                  false,
                  "server/share/a.htm"},
             Case{"..\\A.htm", {"..", "A.htm"}, false, "..\\", ".htm", true, false, "../a.htm"},
             Case{"a//./b.Htm",
                  {"a", "", ".", "b.Htm"},
                  false,
                  "a//./",
                  ".Htm",
                  true,
                  false,
                  "a/b.htm"},
             Case{"", {""}, false, "", "", false, false, ""},
             Case{"dir.x\\topic",
                  {"dir.x", "topic"},
                  false,
                  "dir.x\\",
                  "",
                  false,
                  false,
                  "dir.x/topic"},
             Case{".htm", {".htm"}, false, "", ".htm", true, false, ".htm"},
             Case{"a.htm:x", {"a.htm:x"}, false, "", "", false, false, "a.htm:x"},
             // A byte below 0x40 is no trail byte: after a lead byte it is itself.
             Case{"\x83/x.htm",
                  {"\x83", "x.htm"},
                  false,
                  "\x83/",
                  ".htm",
                  true,
                  false,
                  "\x83/x.htm"},
             Case{"a" + so.substr(0, 1),
                  {"a" + so.substr(0, 1)},
                  false,
                  "",
                  "",
                  false,
                  false,
                  "a" + so.substr(0, 1)},
         }) {
        const StoredName name(c.name);
        EXPECT_EQ(segmentsOf(name), c.segments) << c.name;
        // A leading separator, a drive letter (even without a backslash, as in "C:page.htm") or a
        // UNC prefix makes the name absolute.
        EXPECT_EQ(name.isAbsolute(), c.absolute) << c.name;
        EXPECT_EQ(name.folder(), c.folder) << c.name;
        // The folder runs up to and including the last real separator, so nothing is lost or
        // doubled between the two parts.
        EXPECT_EQ(name.folder() + name.fileName(), c.name) << c.name;
        EXPECT_EQ(name.extension(), c.extension) << c.name;
        EXPECT_EQ(name.isPage(), c.page) << c.name;
        EXPECT_EQ(name.hasBackslashTrailByte(), c.backslashTrailByte) << c.name;
        EXPECT_EQ(name.key(), c.key) << c.name;
    }
}

// withExtension replaces from the last '.' of the file name only. A dot in a folder segment is
// left alone and the extension is appended instead.
TEST(StoredNameTest, ReplacesOnlyTheLastExtensionOfTheFileName) {
    const struct {
        std::string name;
        std::string extension;
        std::string result;
    } cases[] = {
        {"a.b.db", ".htm", "a.b.htm"},     {"dir.x\\topic", ".htm", "dir.x\\topic.htm"},
        {sjis("a.ソ"), "", "a"},  // the "\" of "ソ" ends no folder
        {"C:x", ".htm", "C:x.htm"},        {"x.HTM", "", "x"},
        {"a\x83.db", ".htm", "a\x83.htm"},
    };
    // In "a\x83.db" the dot is 0x2E, below 0x40, so it is no trail byte of 0x83 and is still found
    // as the extension's dot.
    for (const auto& c : cases) {
        EXPECT_EQ(StoredName(c.name).withExtension(c.extension).bytes(), c.result) << c.name;
    }
}

// Only ASCII letters of the extension are lowered, and a name that is only an extension, such as
// ".TAG", still has one.
TEST(StoredNameTest, LowerCasesOnlyTheExtensionsAsciiLetters) {
    EXPECT_EQ(StoredName("Page.HtMl").lowerExtension(), ".html");
    EXPECT_EQ(StoredName(".TAG").lowerExtension(), ".tag");
    EXPECT_EQ(StoredName("readme").lowerExtension(), "");
}

TEST(StoredNameTest, GoesOnDiskDecodedAndInsideItsFolder) {
    // under decodes the name to UTF-8 and turns backslashes into folders below the given root. A
    // ".." that climbs above the root throws UnsafeNameError, and a UNC name is not safe.
    EXPECT_EQ(StoredName(sjis("表") + "\\x.db").under("/p"), std::filesystem::path("/p/表/x.db"));
    EXPECT_TRUE(StoredName(sjis("ソ.db")).isPlain());
    EXPECT_THROW(StoredName("sub\\..\\..\\x").under("/p"), UnsafeNameError);
    EXPECT_FALSE(StoredName("\\\\server\\x").isSafe());
}

}  // namespace
}  // namespace corvinel::text
