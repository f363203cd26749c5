#pragma once

#include <filesystem>

namespace corvinel::core {

// The folder that holds Setting.ini, Settings/, Theme/, Project/ and the
// translator: CORVINEL_HOME when set, else the running executable's folder.
std::filesystem::path programFolder();

// The layout of a program folder: every name in it is joined here only.
class ProgramFolder final {
  public:
    // The locale the build makes under locale/, whose code set is Shift_JIS.
    static constexpr const char* kCp932LocaleName = "ja_JP.CP932";

    explicit ProgramFolder(std::filesystem::path root) : m_root(std::move(root)) {}
    static ProgramFolder ofRunningProgram() { return ProgramFolder(programFolder()); }

    const std::filesystem::path& root() const noexcept { return m_root; }
    std::filesystem::path settingFile() const { return m_root / "Setting.ini"; }
    std::filesystem::path settingsFolder() const { return m_root / "Settings"; }
    std::filesystem::path recentProjectsFile() const { return settingsFolder() / "ReOpen.db"; }
    std::filesystem::path toolbarLayoutFile() const { return settingsFolder() / "tbpos.ini"; }
    std::filesystem::path themeLibrary() const { return m_root / "Theme"; }
    std::filesystem::path projectsFolder() const { return m_root / "Project"; }
    std::filesystem::path translator() const { return m_root / "TZuJSHelpTranslator" / "zujshelp"; }
    // What LOCPATH names for kCp932LocaleName.
    std::filesystem::path localeFolder() const { return m_root / "locale"; }

  private:
    std::filesystem::path m_root;
};

}  // namespace corvinel::core
