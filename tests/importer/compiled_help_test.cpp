#include "importer/compiled_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "importer/handmade_help.h"
#include "support/temp_folder.h"
#include "text/files.h"

namespace corvinel::importer {
namespace {

namespace fs = std::filesystem;
using corvinel::testing::TempFolder;

// chmcmd spreads this many names over several listing chunks.
constexpr int kPages = 300;

fs::path writeManyPages(const TempFolder& temp) {
    std::string files;
    std::string contents = "<UL>\r\n";
    for (int i = 0; i < kPages; ++i) {
        const std::string page = "p" + std::to_string(i) + ".htm";
        temp.write("many/" + page, "<html><body><p>" + std::to_string(i) + "</p></body></html>");
        files += page + "\r\n";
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
    const fs::path chm = importer::testing::compileWithChmcmd(writeManyPages(temp), "many.chm");
    const std::vector<std::string> names = compiledHelpDirectory(text::readFile(chm));
    const std::set<std::string> listed(names.begin(), names.end());
    for (int i = 0; i < kPages; ++i) {
        EXPECT_EQ(listed.count("/p" + std::to_string(i) + ".htm"), 1u) << i;
    }
    EXPECT_EQ(listed.count("/many.hhc"), 1u);

    const SourceHelp help = openCompiledHelp(chm);
    EXPECT_EQ(help.title, "Many");
    EXPECT_EQ(help.contentsFile, "many.hhc");
    EXPECT_EQ(help.files->size(), static_cast<std::size_t>(kPages) + 1);
}

// The bytes of a help's header and directory: one listing chunk for each
// list of names, each entry with section, offset and length 0.
std::string directoryOf(const std::vector<std::vector<std::string>>& chunks) {
    constexpr std::size_t kChunkSize = 256;
    constexpr std::size_t kDirectory = 0x60;
    constexpr std::size_t kHeaderLength = 0x54;
    const auto put = [](std::string& bytes, std::size_t at, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    std::string bytes(kDirectory + kHeaderLength + chunks.size() * kChunkSize, '\0');
    bytes.replace(0, 4, "ITSF");
    put(bytes, 0x48, kDirectory, 8);
    put(bytes, 0x50, bytes.size() - kDirectory, 8);
    bytes.replace(kDirectory, 4, "ITSP");
    put(bytes, kDirectory + 8, kHeaderLength, 4);
    put(bytes, kDirectory + 16, kChunkSize, 4);
    put(bytes, kDirectory + 44, chunks.size(), 4);
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        std::string entries;
        for (const std::string& name : chunks[c]) {
            entries += static_cast<char>(name.size());
            entries += name + std::string(3, '\0');
        }
        const std::size_t start = kDirectory + kHeaderLength + c * kChunkSize;
        bytes.replace(start, 4, "PMGL");
        put(bytes, start + 4, kChunkSize - 20 - entries.size(), 4);
        bytes.replace(start + 20, entries.size(), entries);
    }
    return bytes;
}

TEST(CompiledHelpDirectory, ListsANameThatStandsTwiceOnce) {
    const auto names =
        compiledHelpDirectory(directoryOf({{"/a.htm", "/t1.htm"}, {"/t1.htm", "/z.gif"}}));
    EXPECT_EQ(names, (std::vector<std::string>{"/a.htm", "/t1.htm", "/z.gif"}));
}

TEST(CompiledHelpDirectory, RefusesBytesThatEndBeforeTheirDirectory) {
    TempFolder temp;
    const std::string bytes =
        text::readFile(importer::testing::compileWithChmcmd(writeManyPages(temp), "many.chm"));
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{0x50}, std::size_t{0x100}, std::size_t{5000}}) {
        EXPECT_THROW(compiledHelpDirectory(std::string_view(bytes).substr(0, length)),
                     std::runtime_error)
            << length;
    }
}

}  // namespace
}  // namespace corvinel::importer
