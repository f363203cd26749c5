/*
 * Tests how the program finds its folders. programFolder follows CORVINEL_HOME when it is set and
 * not empty, and otherwise uses the executable's folder. userSettingsFolder follows an absolute
 * XDG_CONFIG_HOME, and otherwise HOME/.config. A ProgramFolder keeps settings in its root while
 * that root is writable, and otherwise in the user's folder. readable falls back to the program
 * folder's defaults, and writable copies those defaults into the user's folder on first use.
 */
#include "core/program_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::core {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope; nullptr unsets it.
class ScopedVariable {
  public:
    // Saves the old value when there is one, so the destructor can restore it, or unset the
    // variable when there was none.
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Copying is deleted so the old value is restored exactly once.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

  private:
    // Holds the pointer only, so the name must outlive the object, as the string literals used
    // here do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// An empty CORVINEL_HOME counts as unset and gives the executable's folder again, the one that
// holds core_tests.
TEST(ProgramFolder, EnvironmentOverridesTheExecutablesFolder) {
    ::unsetenv("CORVINEL_HOME");
    const auto executableFolder = programFolder();
    EXPECT_TRUE(std::filesystem::exists(executableFolder / "core_tests"));
    ::setenv("CORVINEL_HOME", "/opt/corvinel-test", 1);
    EXPECT_EQ(programFolder(), std::filesystem::path("/opt/corvinel-test"));
    ::setenv("CORVINEL_HOME", "", 1);
    EXPECT_EQ(programFolder(), executableFolder);
    ::unsetenv("CORVINEL_HOME");
}

// XDG_CONFIG_HOME is used only when it is absolute. Unset, empty and relative values all fall back
// to HOME/.config.
TEST(ProgramFolder, TheUsersSettingsFolderFollowsXdgConfigHomeElseHome) {
    const ScopedVariable home("HOME", "/home/ayumi");
    {
        const ScopedVariable config("XDG_CONFIG_HOME", "/srv/config");
        EXPECT_EQ(userSettingsFolder(), fs::path("/srv/config/corvinel"));
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        const ScopedVariable config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(userSettingsFolder(), fs::path("/home/ayumi/.config/corvinel"));
    }
}

// A writable program folder keeps its own settings: Setting.ini and Project lie directly in it.
TEST(ProgramFolder, AWritableProgramFolderKeepsItsSettings) {
    const testing::TempFolder program;
    const ScopedVariable home("CORVINEL_HOME", program.path().c_str());
    const ProgramFolder running = ProgramFolder::ofRunningProgram();
    EXPECT_EQ(running.settingsRoot(), program.path());
    EXPECT_EQ(running.settingFile(), program / "Setting.ini");
    EXPECT_EQ(running.projectsFolder(), program / "Project");
}

// Root bypasses permission checks, so the unwritable folder could not be tested as root.
TEST(ProgramFolder, AProgramFolderItsUserCannotWriteSendsSettingsToTheUsersFolder) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes everywhere; the package test runs this as another user";
    }
    const testing::TempFolder program;
    const testing::TempFolder config;
    // The write bit is removed before ofRunningProgram looks at the folder, and it is added back
    // right after. Removing the folder's entries needs that bit, which the temporary folder's
    // cleanup relies on.
    fs::permissions(program.path(), fs::perms::owner_write, fs::perm_options::remove);
    const ScopedVariable home("CORVINEL_HOME", program.path().c_str());
    const ScopedVariable xdg("XDG_CONFIG_HOME", config.path().c_str());
    const ProgramFolder running = ProgramFolder::ofRunningProgram();
    fs::permissions(program.path(), fs::perms::owner_write, fs::perm_options::add);
    // Only the settings move to the user's folder; root and themeLibrary stay in the program
    // folder.
    EXPECT_EQ(running.root(), program.path());
    EXPECT_EQ(running.settingsRoot(), config / "corvinel");
    EXPECT_EQ(running.recentProjectsFile(), config / "corvinel/Settings/ReOpen.db");
    EXPECT_EQ(running.themeLibrary(), program / "Theme");
}

TEST(ProgramFolder, TheProgramFoldersFilesAreDefaultsUntilTheUserHasOwnOnes) {
    const testing::TempFolder program;
    const testing::TempFolder user;
    // Two roots: the program folder for defaults and the user's folder for own files.
    const ProgramFolder installed(program.path(), user.path());
    program.write("Setting.ini", "[Option]\r\n");
    program.write("Settings/tbpos.ini", "");
    user.write("Settings/tbpos.ini", "");

    // Only the program folder has Setting.ini, so readable returns it. For tbpos.ini the user's
    // own file wins.
    EXPECT_EQ(installed.readable(installed.settingFile()), program / "Setting.ini");
    EXPECT_EQ(installed.readable(installed.toolbarLayoutFile()), user / "Settings/tbpos.ini");
    // Neither has one: the program folder's name, which reads as missing.
    EXPECT_EQ(installed.readable(installed.recentProjectsFile()), program / "Settings/ReOpen.db");
    // One folder for both: every file is the user's.
    const ProgramFolder inPlace(program.path());
    // With a single root, the program folder is also the user's folder, so every file lies there.
    EXPECT_EQ(inPlace.readable(inPlace.recentProjectsFile()), program / "Settings/ReOpen.db");
}

TEST(ProgramFolder, TheFirstWriteStartsFromTheProgramFoldersDefaults) {
    const testing::TempFolder program;
    const testing::TempFolder user;
    const ProgramFolder installed(program.path(), user / "corvinel");
    program.write("Settings/tbpos.ini", "[Main]\r\nLeft=1\r\n");

    // The first writable call copies the program folder's default into the user's folder and
    // returns that path.
    EXPECT_EQ(installed.writable(installed.toolbarLayoutFile()),
              user / "corvinel/Settings/tbpos.ini");
    EXPECT_EQ(user.read("corvinel/Settings/tbpos.ini"), "[Main]\r\nLeft=1\r\n");
    // Later the user's own file stays as it is.
    user.write("corvinel/Settings/tbpos.ini", "[Main]\r\nLeft=2\r\n");
    // A later call finds the user's file and leaves it as it is.
    installed.writable(installed.toolbarLayoutFile());
    EXPECT_EQ(user.read("corvinel/Settings/tbpos.ini"), "[Main]\r\nLeft=2\r\n");
    // Without defaults only the folder is made.
    EXPECT_EQ(installed.writable(installed.settingFile()), user / "corvinel/Setting.ini");
    // Setting.ini has no default, so only its folder is made and no file is created.
    EXPECT_FALSE(std::filesystem::exists(user / "corvinel/Setting.ini"));
    // A folder that cannot be made is reported with its file.
    user.write("blocked", "a file where the settings folder belongs");
    // The settings root lies under a plain file, so making its folder fails with a FileError.
    const ProgramFolder blocked(program.path(), user / "blocked");
    EXPECT_THROW(blocked.writable(blocked.toolbarLayoutFile()), text::FileError);
}

}  // namespace
}  // namespace corvinel::core
