/*
 * Replaces a project's theme folder with a fresh copy from the library. Through
 * switchProjectTheme, the new Theme is recorded in the project file only when the copy succeeded.
 */
#include "pages/theme_switch.h"

#include "pages/theme_folder.h"
#include "text/folder_copy.h"
#include "text/sjis.h"

namespace corvinel::pages {

namespace fs = std::filesystem;

std::string themeSwitchQuestion(std::string_view currentTheme, std::string_view chosenTheme) {
    return text::sjisToUtf8(currentTheme) + "を" + text::sjisToUtf8(chosenTheme) +
           "スキンに以降、またはアップデートします。\n"
           "現在利用しているスキンは削除されます。\n"
           "また、自動でプロジェクトが保存されます。実行してよろしいですか？";
}

ThemeSwitchResult switchTheme(const fs::path& projectFolder, std::string_view currentTheme,
                              const fs::path& library, std::string_view chosenTheme) {
    // Resolved first, so an unsafe chosen name throws before anything is deleted.
    const fs::path source = plainSubfolder(library, chosenTheme);
    if (isPlainFolderName(currentTheme)) {
        std::error_code ignored;
        fs::remove_all(plainSubfolder(projectFolder, currentTheme), ignored);
    }
    std::error_code error;
    // copyFolder reports failure as a value. A chosen folder that is not a directory also gives
    // CopyFailed, and by then the current theme folder has already been removed.
    if (!fs::is_directory(source, error) ||
        text::copyFolder(source, plainSubfolder(projectFolder, chosenTheme)).has_value()) {
        return ThemeSwitchResult::CopyFailed;
    }
    return ThemeSwitchResult::Switched;
}

ThemeSwitchResult switchProjectTheme(core::Project& project, const fs::path& library,
                                     std::string_view chosenTheme) {
    const ThemeSwitchResult result =
        switchTheme(project.folder(), project.settings().Theme, library, chosenTheme);
    if (result == ThemeSwitchResult::Switched) {
        // The settings and the project file change only on Switched.
        project.settings().Theme = text::SjisText(chosenTheme);
        project.writeProjectFile();
    }
    return result;
}

}  // namespace corvinel::pages
