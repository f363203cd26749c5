/*
 * Tests the scratch-page helpers. folderUrl turns a folder into a percent-encoded file URL, and
 * withBaseFolder puts a base element with that URL into a page. ScratchPage writes such a page
 * into a cache folder it creates and removes its file when it is destroyed.
 */
#include "pages/scratch_page.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text/files.h"

namespace corvinel::pages {
namespace {

using testing::sjis;

TEST(FolderUrl, IsAsciiWithATrailingSlash) {
    EXPECT_EQ(folderUrl("/p/Theme"), "file:///p/Theme/");
    // A trailing slash already present is not doubled.
    EXPECT_EQ(folderUrl("/p/Theme/"), "file:///p/Theme/");
    // UTF-8 of "ソ" and a space, percent-encoded: a Shift_JIS page reads it the same.
    EXPECT_EQ(folderUrl("/p/ソ a#"), "file:///p/%E3%82%BD%20a%23/");
}

// The base goes right after the head start tag, keeping its attributes and letter case; "<header>"
// is no head. Without a head it goes after the html tag, or at the very start.
TEST(WithBaseFolder, GoesFirstIntoTheHead) {
    const std::string base = "<base href=\"file:///p/\">";
    const struct {
        std::string page;
        std::string expected;
    } cases[] = {
        {"<html>\r\n<head>\r\n<title>t</title>", "<html>\r\n<head>" + base + "\r\n<title>t</title>"},
        {"<!DOCTYPE html><HTML lang=ja><HEAD id=x><link href=a.css>",
         "<!DOCTYPE html><HTML lang=ja><HEAD id=x>" + base + "<link href=a.css>"},
        {"<html><header>x</header>", "<html>" + base + "<header>x</header>"},
        {"<h1>no head</h1>", base + "<h1>no head</h1>"},
        {sjis("<p>ソ</p><head>"), sjis("<p>ソ</p><head>") + base},
        {"", base},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withBaseFolder(c.page, "/p"), c.expected) << c.page;
    }
}

// The inner braces end the page's life before the last check, so its file must be gone while the
// folder it created remains.
TEST(ScratchPage, MakesItsFolderAndLeavesNothingBehind) {
    testing::TempFolder folder;
    const auto cache = folder / "cache" / "corvinel";
    {
        ScratchPage page(cache);
        const auto file = page.write("<html><head></head>", folder.path());
        EXPECT_EQ(file.parent_path(), cache);
        EXPECT_EQ(text::readFile(file),
                  "<html><head><base href=\"" + folderUrl(folder.path()) + "\"></head>");
    }
    EXPECT_TRUE(std::filesystem::is_empty(cache));
}

}  // namespace
}  // namespace corvinel::pages
