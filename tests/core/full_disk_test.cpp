// A full disk during a save: the error names the file and the reason, the
// project stays modified, and what is on disk is what was saved last. The
// same for each settings file, and a build into a full disk fails clearly.
// Needs a small tmpfs, which only root may mount; skipped otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/core/project_generator.h"
#include "core/project.h"
#include "core/recent_projects.h"
#include "core/user_tools.h"
#include "editor/custom_tags.h"
#include "editor/outside_editor.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/ini_file.h"

namespace corvinel {
namespace {

namespace fs = std::filesystem;

// The system's text for ENOSPC; every error message checked below must contain it.
const std::string kNoSpace = text::systemReason(ENOSPC);

// Each test gets a 2 MiB scratch mount at disk inside a temporary folder. SetUp skips the test
// when the mount could not be made, reporting why.
class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!scratch.mounted()) {
            GTEST_SKIP() << scratch.failure();
        }
    }

    // Fills what is left but about spare bytes.
    void fill(std::size_t spare = 0) { scratch.fill(spare); }
    // Gives back the space that fill took, so later writes succeed again.
    void makeRoom() { scratch.makeRoom(); }

    testing::TempFolder folder;
    fs::path disk = folder / "disk";
    // The mount is 2 * 1024 * 1024 bytes; fill takes all of it but the spare bytes it is given.
    testing::ScratchMount scratch{disk, 2 * 1024 * 1024};
};

// Opens a fresh Project from disk and joins every body in tree order with "|" after each one. Two
// calls compare equal only if every topic's text on disk is the same.
std::string bodiesOf(const fs::path& projectFile) {
    core::Project project;
    project.open(projectFile);
    EXPECT_FALSE(project.loadProblem());
    std::string bodies;
    project.tree().forEach(
        [&bodies](const core::TreeNode& node) { bodies += node.item().Body.bytes() + "|"; });
    return bodies;
}

TEST_F(FullDisk, ProjectSaveKeepsTheLastSavedProject) {
    const fs::path projectFile = bench::generateProject(disk / "p", 40);
    core::Project project;
    project.open(projectFile);
    // The first save, made with room to spare, is the baseline that a failed save must leave in
    // place.
    project.save();
    const std::string saved = bodiesOf(projectFile);

    // Room for a few of the grown topic files: the save fails in their midst.
    fill(48 * 1024);
    // Every body grows to 16 KiB plus CRLF. Over the generated topics this is far more than the 48
    // KiB left, so some topic files are written before the disk runs out.
    project.tree().forEach([&project](core::TreeNode& node) {
        project.tree().updateItem(node, [](core::TTopicItem& item) {
            item.Body = text::SjisText(std::string(16 * 1024, 'y') + "\r\n");
        });
    });
    // Marks the project modified so that save writes it at all.
    project.setModified();
    try {
        project.save();
        FAIL() << "saved into a full disk";
    } catch (const text::FileError& error) {
        const std::string message = error.what();
        // The message must name the project's folder and give the no-space reason.
        EXPECT_NE(message.find((disk / "p").string()), std::string::npos) << message;
        EXPECT_NE(message.find(kNoSpace), std::string::npos) << message;
    }
    // A failed save keeps the modified flag, and what opens from disk is still the baseline.
    EXPECT_TRUE(project.modified());
    EXPECT_EQ(bodiesOf(projectFile), saved);
    // Temporary files starting with ".cvl.tmp" must not be left behind by the failed save.
    for (const auto& entry : fs::directory_iterator(disk / "p")) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".cvl.tmp")) << entry.path();
    }

    // Once room is made the same edits save, clear the flag and replace the baseline.
    makeRoom();
    project.save();
    EXPECT_FALSE(project.modified());
    EXPECT_NE(bodiesOf(projectFile), saved);
}

TEST_F(FullDisk, SettingsFilesKeepTheirLastContent) {
    // Roots the program folder on the scratch mount, so every settings file is written into the
    // full disk.
    const core::ProgramFolder program(disk);
    const std::string big(64 * 1024, 'z');
    // Each writes far more than is left; returns the error it met.
    struct Case {
        fs::path file;
        std::function<std::string()> write;
    };
    // Runs a writer and returns the FileError message it threw, or an empty string when nothing
    // was thrown. An empty string then fails both find checks, so a write that succeeded is
    // reported.
    const auto failure = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const text::FileError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    const std::vector<Case> cases = {
        {program.settingFile(),
         [&] {
             return failure([&] {
                 auto ini = text::IniFile::load(program.settingFile());
                 ini.writeString("Option", "Big", big);
                 ini.save(program.settingFile());
             });
         }},
        {program.toolbarLayoutFile(),
         [&] {
             return failure([&] {
                 text::IniFile ini;
                 ini.writeString("TBFile", "DockName", big);
                 ini.save(program.toolbarLayoutFile());
             });
         }},
        {program.recentProjectsFile(),
         [&] {
             // This writer returns an optional error message instead of throwing; value_or("")
             // maps success to an empty string, as failure does.
             core::RecentProjects recent({big});
             return core::rememberRecentProject(recent, program.recentProjectsFile(), "/x.cprj")
                 .value_or("");
         }},
        {program.settingsFolder() / "CustomTags.tag",
         [&] {
             return failure([&] {
                 editor::writeCustomTagsFile(program.settingsFolder() / "CustomTags.tag",
                                             {{"t", big, big}});
             });
         }},
        {program.settingsFolder() / "SelEditor.db",
         [&] {
             return failure(
                 [&] { editor::OutsideEditorChoices(program).remember("/usr/bin/" + big); });
         }},
        {program.userToolsFile(),
         [&] {
             return failure([&] {
                 core::writeUserToolsFile(program.userToolsFile(),
                                          {{text::SjisText(big), text::SjisText(big)}});
             });
         }},
    };
    // Each file first gets known old content, written while there is still room, so the test can
    // see whether it survives.
    for (const Case& c : cases) {
        text::createFolders(c.file.parent_path());
        text::writeFileAtomic(c.file, "[Old]\r\nkept=1\r\n");
    }
    // Leaves no spare bytes at all.
    fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // Each writer must fail with a message naming its file and the no-space reason, and leave
        // the old content whole.
        const std::string message = c.write();
        EXPECT_NE(message.find(c.file.filename().string()), std::string::npos) << message;
        EXPECT_NE(message.find(kNoSpace), std::string::npos) << message;
        EXPECT_EQ(text::readFile(c.file), "[Old]\r\nkept=1\r\n");
    }
}

// Runs the build program as its own process. The project sits outside the mount and only the
// export goes into the full disk.
TEST_F(FullDisk, BuildIntoAFullDiskFailsNamingTheFile) {
    const fs::path projectFile = bench::generateProject(folder / "p", 40);
    fill();
    // Paths are single-quoted for the shell, and 2>&1 merges standard error into the piped output
    // so the message can be checked.
    const std::string command = std::string(CORVINEL_BUILD_PROGRAM) + " '" + projectFile.string() +
                                "' --export '" + (disk / "out").string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads until fread returns 0, at the end of the child's output.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    // The build must exit by itself with a nonzero status; a child stopped by a signal fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << output;
    EXPECT_NE(output.find((disk / "out").string()), std::string::npos) << output;
    EXPECT_NE(output.find(kNoSpace), std::string::npos) << output;
}

}  // namespace
}  // namespace corvinel
