/*
 * Exports the sample project to HTML Help, imports that help into a new project, then exports the
 * imported project again. exportProject and factsOf each open a project file fresh. The test first
 * compares the imported project's node facts with the original's, then checks that no node holds
 * the next context ID, then compares the two exports file by file.
 */
#include <gtest/gtest.h>

#include "core/project.h"
#include "importer/help_import.h"
#include "outputs/format_files.h"
#include "support/temp_folder.h"
#include "text/folder_listing.h"
#include "text/sjis.h"

namespace corvinel::importer {
namespace {

namespace fs = std::filesystem;
using corvinel::testing::TempFolder;

// Opens the project and exports it under folder, returning the folder the export chose. The lambda
// gives both exports the same fixed string.
fs::path exportProject(const fs::path& projectFile, const fs::path& folder) {
    core::Project project;
    project.open(projectFile);
    return outputs::exportHtmlHelpProject(
        folder, outputs::OutputProject::of(project, false, [] { return std::string("2026"); }));
}

// Each node as one readable line: level, kind, title, keyword, then the
// context ID, number and body that a node with a page carries into the help.
std::vector<std::string> factsOf(const fs::path& projectFile) {
    core::Project project;
    project.open(projectFile);
    std::vector<std::string> facts;
    project.tree().forEachWithLevel([&](const core::TreeNode& node, int level) {
        const core::TTopicItem& item = node.item();
        std::string line = std::to_string(level) + " " + std::to_string(item.Kind) + " " +
                           item.Name.bytes() + " | " + item.KeyWord.bytes();
        // Only listed items carry a context ID, number and body into the help, so only those parts
        // can survive the round trip.
        if (item.isListed()) {
            line += " | " + item.Context.bytes() + " " + item.ContextNumber.bytes() + " | " +
                    item.Body.bytes();
        }
        // The line is turned into UTF-8 so that a failed comparison prints readable text.
        facts.push_back(text::sjisToUtf8(line));
    });
    return facts;
}

TEST(RoundTrip, SampleExportedImportedAndExportedAgainKeepsTreeKeywordsIdsAndBodies) {
    TempFolder temp;
    fs::copy(SAMPLE_PROJECT, temp / "Sample", fs::copy_options::recursive);
    const fs::path first = exportProject(temp / "Sample/Sample.cprj", temp / "first");
    const ImportResult imported =
        importHelp({first / "Sample.hhp", temp / "imported", THEME_LIBRARY});
    // Any import note counts as a failure: the sample must import without anything being dropped.
    for (const ImportNote& note : imported.notes) {
        ADD_FAILURE() << text::sjisToUtf8(formatNote(note));
    }

    EXPECT_EQ(factsOf(imported.projectFile), factsOf(temp / "Sample/Sample.cprj"));
    core::Project project;
    project.open(imported.projectFile);
    // The next new node takes IDH_HELP followed by ContextUpdate. An imported node already holding
    // that ID would collide with it.
    const std::string nextId = "IDH_HELP" + std::to_string(project.settings().ContextUpdate);
    project.tree().forEach([&](const core::TreeNode& node) {
        EXPECT_NE(node.item().Context, nextId) << "the next new node would take a used ID";
    });
    const fs::path second = exportProject(imported.projectFile, temp / "second");
    // The written help is the same, byte for byte, but for the compiler's log name.
    for (const text::FolderEntry& entry : text::listFolder(first)) {
        // The .hhp names the compiler's log by its full path, which differs between the two export
        // folders, so it is skipped.
        if (entry.isFolder || entry.name == "Sample.hhp") {
            continue;
        }
        EXPECT_EQ(temp.read(first / entry.name), temp.read(second / entry.name)) << entry.name;
    }
}

}  // namespace
}  // namespace corvinel::importer
