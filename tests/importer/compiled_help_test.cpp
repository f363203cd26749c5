/*
 * Tests the reading of compiled help bytes in three ways: a help chmcmd builds with many pages,
 * headers and directories built by hand with directoryOf, and intact helps damaged at one field
 * each. numberAt, putNumber, placesOf and loopTheIndex find the directory, control data and reset
 * table of an intact file, so each damage case can rewrite the exact bytes it names. ReadSpy sits
 * between the reader and the bytes and records the longest read asked for. A damaged file must
 * make readCompiledHelpDirectory throw without asking for more bytes than exist. importHelp must
 * then throw a text::FileError naming the .chm and leave no target folder.
 */
#include "importer/compiled_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "importer/compiled_help_layout.h"
#include "importer/handmade_help.h"
#include "importer/help_import.h"
#include "support/temp_folder.h"
#include "text/file_error.h"
#include "text/files.h"

namespace corvinel::importer {
namespace {

namespace fs = std::filesystem;
using corvinel::testing::TempFolder;

// chmcmd spreads this many names over several listing chunks.
constexpr int kPages = 300;

// Writes kPages pages, p0.htm to p299.htm, under many/, plus a contents file with one sitemap item
// per page and a project listing every page under [FILES], all with CRLF line ends; returns the
// path of the .hhp.
fs::path writeManyPages(const TempFolder& temp) {
    std::string files;
    std::string contents = "<UL>\r\n";
    for (int i = 0; i < kPages; ++i) {
        const std::string page = "p" + std::to_string(i) + ".htm";
        temp.write("many/" + page, "<html><body><p>" + std::to_string(i) + "</p></body></html>");
        files += page + "\r\n";
        // Item i is named "P<i>" and its Local points at p<i>.htm, so the contents reach every
        // page.
        contents += "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"P" +
                    std::to_string(i) + "\"><param name=\"Local\" value=\"" + page +
                    "\"></OBJECT>\r\n";
    }
    temp.write("many/many.hhc", contents + "</UL>\r\n");
    return temp.write("many/many.hhp",
                      "[OPTIONS]\r\nCompiled file=many.chm\r\nContents file=many.hhc\r\n"
                      "Title=Many\r\n\r\n[FILES]\r\n" +
                          files);
}

TEST(CompiledHelpDirectory, ListsTheNamesOfEveryListingChunk) {
    TempFolder temp;
    // chmcmd writes the help beside the project, as many/many.chm.
    const fs::path chm = importer::testing::compileWithChmcmd(writeManyPages(temp), "many.chm");
    std::set<std::string> listed;
    // A set merges repeated names, so a count of exactly 1 per page shows that each name in every
    // chunk was listed at least once.
    for (const DirectoryEntry& entry : readCompiledHelpDirectory(HelpBytesInFile(chm))) {
        listed.insert(entry.name);
    }
    for (int i = 0; i < kPages; ++i) {
        EXPECT_EQ(listed.count("/p" + std::to_string(i) + ".htm"), 1u) << i;
    }
    EXPECT_EQ(listed.count("/many.hhc"), 1u);

    const SourceHelp help = openCompiledHelp(chm);
    EXPECT_EQ(help.title, "Many");
    EXPECT_EQ(help.contentsFile, "many.hhc");
    // The expected size is one entry more than the pages: 300 + 1 = 301.
    EXPECT_EQ(help.files->size(), static_cast<std::size_t>(kPages) + 1);
}

// The bytes of a help's header and directory: one listing chunk for each
// list of names (shorter than 16 KiB), each entry with section, offset and
// length 0.
std::string directoryOf(const std::vector<std::vector<std::string>>& chunks) {
    // Layout: "ITSF" header at 0, "ITSP" directory header at 0x60, and 1024-byte chunks after its
    // 0x54-byte header. For two chunks the total is 0x60 + 0x54 + 2048 = 2228 bytes.
    constexpr std::size_t kChunkSize = 1024;
    constexpr std::size_t kDirectory = 0x60;
    constexpr std::size_t kHeaderLength = 0x54;
    // Writes value little-endian, low byte first, over width bytes. For example, 0x54 with width 4
    // becomes 54 00 00 00.
    const auto put = [](std::string& bytes, std::size_t at, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    std::string bytes(kDirectory + kHeaderLength + chunks.size() * kChunkSize, '\0');
    bytes.replace(0, 4, "ITSF");
    put(bytes, 4, 3, 4);  // version
    put(bytes, 8, kDirectory, 4);
    // The directory offset goes at 0x48 and its length at 0x50. The directory runs from 0x60 to
    // the end of the bytes.
    put(bytes, 0x48, kDirectory, 8);
    put(bytes, 0x50, bytes.size() - kDirectory, 8);
    // Every entry has offset and length 0, so the data can start at the very end of the file.
    put(bytes, 0x58, bytes.size(), 8);  // data
    bytes.replace(kDirectory, 4, "ITSP");
    put(bytes, kDirectory + 4, 1, 4);
    put(bytes, kDirectory + 8, kHeaderLength, 4);
    // Chunk size at +16 and chunk count at +44 are the same fields the damage cases below
    // overwrite.
    put(bytes, kDirectory + 16, kChunkSize, 4);
    put(bytes, kDirectory + 28, 0xFFFFFFFF, 4);  // no index chunks
    put(bytes, kDirectory + 44, chunks.size(), 4);
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        std::string entries;
        for (const std::string& name : chunks[c]) {
            // A length is a 7-bit number: from 128 bytes up, a lead byte with the high bit set
            // carries length >> 7, then the low 7 bits follow. For example, 512 becomes 0x84 0x00.
            if (name.size() >= 0x80) {
                entries += static_cast<char>(0x80 | (name.size() >> 7));
            }
            entries += static_cast<char>(name.size() & 0x7F);
            // The three zero bytes are section, offset and length, each 0 in one byte.
            entries += name + std::string(3, '\0');
        }
        const std::size_t start = kDirectory + kHeaderLength + c * kChunkSize;
        bytes.replace(start, 4, "PMGL");
        // Free space is what the 20-byte chunk header and the entries leave. "/a.htm" takes 1+6+3
        // = 10 bytes and "/t1.htm" takes 11, so chunk 0 gets 1024 - 20 - 21 = 983.
        put(bytes, start + 4, kChunkSize - 20 - entries.size(), 4);
        bytes.replace(start + 20, entries.size(), entries);
    }
    return bytes;
}

TEST(CompiledHelpDirectory, ListsANameThatStandsTwiceOnce) {
    // "/t1.htm" ends chunk 0 and starts chunk 1. The reader must list it once and keep the order
    // in which names first appear.
    const std::string bytes = directoryOf({{"/a.htm", "/t1.htm"}, {"/t1.htm", "/z.gif"}});
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : readCompiledHelpDirectory(HelpBytesInMemory(bytes))) {
        names.push_back(entry.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"/a.htm", "/t1.htm", "/z.gif"}));
}

TEST(CompiledHelpDirectory, RefusesBytesThatEndBeforeTheirDirectory) {
    TempFolder temp;
    const std::string bytes =
        text::readFile(importer::testing::compileWithChmcmd(writeManyPages(temp), "many.chm"));
    // Cuts the real file to nothing, to partway into its header, and to two longer prefixes; each
    // must throw std::runtime_error.
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{0x50}, std::size_t{0x100}, std::size_t{5000}}) {
        EXPECT_THROW(
            readCompiledHelpDirectory(HelpBytesInMemory(std::string_view(bytes).substr(0, length))),
            std::runtime_error)
            << length;
    }
}

// Little-endian numbers at fixed places, to damage a file where it counts.
std::uint64_t numberAt(const std::string& bytes, std::size_t at, int width) {
    // Mirrors putNumber: walks from the highest byte down, shifting earlier bytes up. Bytes 54 00
    // 00 00 with width 4 give 0x54.
    std::uint64_t value = 0;
    for (int i = width; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

void putNumber(std::string& bytes, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Where the fields of an intact help stand.
struct Places {
    std::size_t directory;  // its "ITSP" header
    std::size_t controlData;
    std::size_t resetTable;
};

Places placesOf(const std::string& bytes) {
    // The directory offset at 0x48 and the data offset at 0x58 are the fields directoryOf fills.
    // entry.start counts from the data, so adding the two gives a place in the file.
    const auto directory = static_cast<std::size_t>(numberAt(bytes, 0x48, 8));
    const auto data = static_cast<std::size_t>(numberAt(bytes, 0x58, 8));
    // controlData and resetTable stay 0 when no entry ends with their name; the damage test
    // asserts they were found.
    Places places{directory, 0, 0};
    for (const DirectoryEntry& entry : readCompiledHelpDirectory(HelpBytesInMemory(bytes))) {
        if (entry.name.ends_with("/ControlData")) {
            places.controlData = data + static_cast<std::size_t>(entry.start);
        } else if (entry.name.ends_with("/ResetTable")) {
            places.resetTable = data + static_cast<std::size_t>(entry.start);
        }
    }
    return places;
}

// The first index chunk's first entry sends chmlib back to that chunk.
void loopTheIndex(std::string& bytes, const Places& at) {
    // The root index chunk's number sits at +28. Its bytes start after the 0x54-byte header at
    // number × chunk size (the chunk size is read from +16).
    const std::size_t root = numberAt(bytes, at.directory + 28, 4);
    const std::size_t chunk = at.directory + 0x54 + root * numberAt(bytes, at.directory + 16, 4);
    ASSERT_EQ(bytes.substr(chunk, 4), "PMGI");
    // The first entry's name length is at chunk+8. The asserts keep it and the following chunk
    // number to one byte each, so writing one byte replaces the whole number.
    const std::size_t nameLength = static_cast<unsigned char>(bytes[chunk + 8]);
    ASSERT_LT(nameLength, 0x80u);
    ASSERT_LT(static_cast<unsigned char>(bytes[chunk + 9 + nameLength]), 0x80u);
    // The entry's chunk number becomes the root's own number, so following it returns to the same
    // chunk.
    bytes[chunk + 9 + nameLength] = static_cast<char>(root);
}

// Reads of a help's bytes, for the largest one asked for.
class ReadSpy final : public HelpBytes {
  public:
    // Delegates to HelpBytesInMemory. largest is mutable because read is const.
    explicit ReadSpy(std::string_view bytes) : m_bytes(bytes) {}
    std::uint64_t size() const noexcept override { return m_bytes.size(); }
    std::string read(std::uint64_t offset, std::uint64_t length) const override {
        largest = std::max(largest, length);
        return m_bytes.read(offset, length);
    }
    mutable std::uint64_t largest = 0;

  private:
    HelpBytesInMemory m_bytes;
};

TEST(DamagedCompiledHelp, EndsTheImportWithAnErrorNamingTheFile) {
    TempFolder temp;
    const std::string intact =
        text::readFile(importer::testing::compileWithChmcmd(writeManyPages(temp), "many.chm"));
    // Offsets come from the intact copy; every case below writes at them in a fresh copy.
    const Places at = placesOf(intact);
    ASSERT_NE(at.controlData, 0u);
    ASSERT_NE(at.resetTable, 0u);
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        // chmlib divides by the window size it then finds.
        {"4 KiB zeroed up to the end of the control data",
         [&](std::string& b) { b.replace(at.controlData + 0x1C - 0x1000, 0x1000, 0x1000, '\0'); }},
        {"directory claims 580 MB", [](std::string& b) { putNumber(b, 0x50, 580'000'000, 8); }},
        {"directory beyond the end", [](std::string& b) { putNumber(b, 0x48, b.size(), 8); }},
        {"chunk size 0", [&](std::string& b) { putNumber(b, at.directory + 16, 0, 4); }},
        {"chunk count beyond the directory",
         [&](std::string& b) { putNumber(b, at.directory + 44, 0x1000000, 4); }},
        {"index root beyond the chunks",
         [&](std::string& b) { putNumber(b, at.directory + 28, 1000, 4); }},
        {"index chunk leads to itself", [&](std::string& b) { loopTheIndex(b, at); }},
        // chmlib then starts at the first listing chunk, whatever it is.
        {"no index root, the first chunk an index leading to itself",
         [&](std::string& b) {
             // Keeps the real root and makes it loop. Then it clears the root field and puts the
             // old root at +32, so the walk starts at that looping index chunk as if it were a
             // listing chunk.
             const std::size_t root = numberAt(b, at.directory + 28, 4);
             loopTheIndex(b, at);
             putNumber(b, at.directory + 28, 0xFFFFFFFF, 4);
             putNumber(b, at.directory + 32, root, 4);
         }},
        {"control data zeroed",
         [&](std::string& b) { b.replace(at.controlData, 0x1C, 0x1C, '\0'); }},
        {"window LZX does not know",
         [&](std::string& b) { putNumber(b, at.controlData + 16, 0x80, 4); }},
        {"no window per reset", [&](std::string& b) { putNumber(b, at.controlData + 20, 0, 4); }},
        {"reset table's block length 0",
         [&](std::string& b) { putNumber(b, at.resetTable + 32, 0, 8); }},
        {"reset table longer than its entry",
         [&](std::string& b) { putNumber(b, at.resetTable + 4, 0x10000000, 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy of the intact bytes, so the cases do not add up.
        std::string damaged = intact;
        c.damage(damaged);
        ReadSpy spy(damaged);
        EXPECT_THROW(readCompiledHelpDirectory(spy), std::runtime_error);
        // No damaged length may turn into a read longer than the whole file.
        EXPECT_LE(spy.largest, damaged.size());

        // The same damaged bytes are imported as a .chm named after the case. Any exception other
        // than FileError propagates and fails the test.
        const fs::path chm = temp.write(std::string(c.what) + ".chm", damaged);
        const fs::path target = temp / c.what;
        try {
            importHelp({chm, target, THEME_LIBRARY});
            ADD_FAILURE() << "imported";
        } catch (const text::FileError& error) {
            EXPECT_EQ(error.file(), chm);
        }
        // A failed import must not leave the target folder behind.
        EXPECT_FALSE(fs::exists(target));
    }
}

TEST(CompiledHelpDirectory, RefusesNamesLongerThanChmlibHolds) {
    // A slash and 511 letters make 512 bytes, length bytes 0x84 0x00, and are accepted; one letter
    // more must throw.
    const std::string longest = "/" + std::string(511, 'a');
    EXPECT_NO_THROW(readCompiledHelpDirectory(HelpBytesInMemory(directoryOf({{longest}}))));
    EXPECT_THROW(readCompiledHelpDirectory(HelpBytesInMemory(directoryOf({{longest + "a"}}))),
                 std::runtime_error);
}

}  // namespace
}  // namespace corvinel::importer
