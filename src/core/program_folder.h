#pragma once

#include <filesystem>

namespace corvinel::core {

// The folder that holds Theme/, locale/ and the translator, and by default
// Setting.ini, Settings/ and Project/: CORVINEL_HOME when set, else the
// running executable's folder.
std::filesystem::path programFolder();

// One user's own settings folder: $XDG_CONFIG_HOME/corvinel, or
// ~/.config/corvinel when that variable is unset or not an absolute path.
std::filesystem::path userSettingsFolder();

// One user's scratch folder for pages shown and thrown away (previews, the
// temporary pages of a project the user cannot write): $XDG_CACHE_HOME/corvinel,
// or ~/.cache/corvinel.
std::filesystem::path userCacheFolder();

// The layout of a program folder: every name in it is joined here only.
// The per-user files (Setting.ini, Settings/, Project/) live in the settings
// folder, which is the program folder itself unless the program is
// installed where its user cannot write.
class ProgramFolder final {
  public:
    // The locale the build makes under locale/, whose code set is Shift_JIS.
    static constexpr const char* kCp932LocaleName = "ja_JP.CP932";

    // Program and settings in one folder.
    explicit ProgramFolder(std::filesystem::path root)
        : m_root(std::move(root)), m_settingsRoot(m_root) {}
    ProgramFolder(std::filesystem::path root, std::filesystem::path settingsRoot)
        : m_root(std::move(root)), m_settingsRoot(std::move(settingsRoot)) {}
    // The running program's folder; its settings beside it when the user
    // can write there, else in userSettingsFolder().
    static ProgramFolder ofRunningProgram();

    const std::filesystem::path& root() const noexcept { return m_root; }
    const std::filesystem::path& settingsRoot() const noexcept { return m_settingsRoot; }

    // Per-user files, where they are written; read them through readable().
    std::filesystem::path settingFile() const { return m_settingsRoot / "Setting.ini"; }
    std::filesystem::path settingsFolder() const { return m_settingsRoot / "Settings"; }
    std::filesystem::path recentProjectsFile() const { return settingsFolder() / "ReOpen.db"; }
    std::filesystem::path toolbarLayoutFile() const { return settingsFolder() / "tbpos.ini"; }
    std::filesystem::path userToolsFile() const { return settingsFolder() / "tools.db"; }
    std::filesystem::path projectsFolder() const { return m_settingsRoot / "Project"; }

    // The file to read for one of the per-user files above: the user's own
    // once it exists, else the program folder's copy, which holds the
    // defaults an installer put there.
    std::filesystem::path readable(const std::filesystem::path& settingsFile) const;
    // The file to write for one of them, its folder made. The first time,
    // the program folder's copy is copied there, so that keys a writer keeps
    // without knowing them keep their defaults. Throws text::FileError.
    std::filesystem::path writable(const std::filesystem::path& settingsFile) const;

    // The program's own files, never written.
    std::filesystem::path themeLibrary() const { return m_root / "Theme"; }
    std::filesystem::path translator() const { return m_root / "TZuJSHelpTranslator" / "zujshelp"; }
    // What LOCPATH names for kCp932LocaleName.
    std::filesystem::path localeFolder() const { return m_root / "locale"; }

  private:
    std::filesystem::path m_root;
    std::filesystem::path m_settingsRoot;
};

}  // namespace corvinel::core
