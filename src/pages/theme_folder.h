#pragma once

#include <filesystem>
#include <string_view>

namespace corvinel::pages {

inline constexpr const char* kHeaderFile = "header.htm";
inline constexpr const char* kFooterFile = "footer.htm";
inline constexpr const char* kBackPicture = "back.gif";
inline constexpr const char* kNextPicture = "next.gif";
inline constexpr const char* kNoCrossPlatformFile = "nocrossplatform.txt";

// A name that stays one level inside its folder: not empty, not "." or "..",
// without "\" or "/" (looked for in characters, not Shift_JIS bytes).
bool isPlainFolderName(std::string_view sjisName);

// folder + name for a plain folder name; anything else, such as a project
// Theme of "..\.." that a theme switch would delete, throws text::UnsafeNameError.
std::filesystem::path plainSubfolder(const std::filesystem::path& folder,
                                     std::string_view sjisName);

}  // namespace corvinel::pages
