#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/project.h"

namespace corvinel::pages {

enum class ThemeSwitchResult { Switched, CopyFailed };

inline constexpr const char* kThemeSwitchSucceeded = "テーマの切り替えに成功しました。";
inline constexpr const char* kThemeSwitchFailed =
    "テーマの切り替えに失敗しました。再度変更してみてください。";

// The question asked before a switch (UTF-8); names are Shift_JIS.
std::string themeSwitchQuestion(std::string_view currentTheme, std::string_view chosenTheme);

// Deletes the project's theme folder (failure ignored), then copies the
// library's theme chosenTheme into the project folder. A current Theme that
// is not a plain folder name is never deleted: it would point outside the
// project. Choosing the theme in use replaces it with a fresh copy. Throws
// text::UnsafeNameError for a chosen name that is not a plain folder name.
ThemeSwitchResult switchTheme(const std::filesystem::path& projectFolder,
                              std::string_view currentTheme, const std::filesystem::path& library,
                              std::string_view chosenTheme);

// The command: switchTheme, then on success Theme := chosenTheme and the
// project file rewritten (text::FileError when it cannot be).
ThemeSwitchResult switchProjectTheme(core::Project& project, const std::filesystem::path& library,
                                     std::string_view chosenTheme);

}  // namespace corvinel::pages
