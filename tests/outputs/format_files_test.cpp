/*
 * Checks that writeFormatFiles picks a writer for help types 0 to 3 and rejects any other. Also
 * checks that exportHtmlHelpProject puts its output in a subfolder named after the title, creating
 * missing parents. With an empty title it uses the chosen folder itself. The fixture adds one
 * topic whose page source is a.db.
 */
#include "outputs/format_files.h"

#include "output_fixture.h"
#include "text/stored_path.h"

namespace corvinel::outputs {
namespace {

namespace fs = std::filesystem;

class FormatFiles : public OutputFixture {
  protected:
    // One topic whose a.db source becomes a.htm in every format.
    FormatFiles() { node(nullptr, core::kTopic, "A", "a.db", "IDH_A", "1"); }
};

TEST_F(FormatFiles, EachHelpTypeWritesItsOwnFilesAndThePagesIntoTheProjectFolder) {
    const struct {
        std::int32_t helpType;
        const char* file;
    } cases[] = {{0, "demo.hhp"}, {1, "demoJHS.hs"}, {2, "demo.HxC"}, {3, "demo.hhk"}};
    for (const auto& c : cases) {
        // A fresh folder for each help type means the files found there came from that call alone.
        testing::TempFolder clean;
        settings.Theme = text::SjisText("Default");
        const OutputProject output{clean.path(), "demo", settings,
                                   tree,         false,  [] { return std::string(); }};
        writeFormatFiles(c.helpType, output);
        EXPECT_TRUE(fs::exists(clean / c.file)) << c.helpType;
        EXPECT_TRUE(fs::exists(clean / "a.htm")) << c.helpType;
    }
    // Type 4 lies outside 0 to 3 and throws std::invalid_argument.
    EXPECT_THROW(writeFormatFiles(4, project()), std::invalid_argument);
}

TEST_F(FormatFiles, ExportGoesIntoAFolderNamedAfterTheTitle) {
    testing::TempFolder chosen;
    settings.Title = testing::sjisText("ソフトの説明");
    const fs::path target = exportHtmlHelpProject(chosen / "new/parents", project());
    // The Shift_JIS title becomes the folder name, and the missing "new/parents" folders are
    // created.
    EXPECT_EQ(target, chosen / "new/parents/ソフトの説明");
    for (const char* file :
         {"demo.hhc", "demo.hhk", "demo.hhp", "demo.h", "a.htm", "Default/header.htm"}) {
        EXPECT_TRUE(fs::exists(target / file)) << file;
    }
}

TEST_F(FormatFiles, ExportWithoutTitleUsesTheChosenFolderAndATitleLeadingOutIsRefused) {
    testing::TempFolder chosen;
    settings.Title = text::SjisText("");
    EXPECT_EQ(exportHtmlHelpProject(chosen.path(), project()), chosen.path());
    EXPECT_TRUE(fs::exists(chosen / "demo.hhp"));
    // Titles that climb out of the chosen folder or split it into folders throw UnsafeNameError.
    // No folder named "escape" is created next to the chosen one.
    for (const char* title : {"..", "../escape", "a/b", "a\\b"}) {
        settings.Title = text::SjisText(title);
        EXPECT_THROW(exportHtmlHelpProject(chosen / "sub", project()), text::UnsafeNameError)
            << title;
    }
    EXPECT_FALSE(fs::exists(chosen / "escape"));
}

}  // namespace
}  // namespace corvinel::outputs
