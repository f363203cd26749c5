#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "build/command_lines.h"

namespace corvinel::build {

// The web help folder the translator writes into the project folder.
inline constexpr std::string_view kWebHelpFolder = "TZuJSHelp";

// The translator's image folders: every folder in the project folder but
// "TZuJSHelp" and "JavaHelpSearch" (exact letter case), each as a full path,
// joined by ","; sorted by name so the list does not depend on the disk.
std::string imageFolderList(const std::filesystem::path& projectFolder);

// The translator's default topic: "html/" and the page that opens first, in
// quotes of its own; empty without such a page.
std::string defaultTopicPiece(const std::optional<std::string>& defaultPage);

// The translator beside the program with its five quoted arguments; the
// vector is what the translator's own splitting rule makes of that line.
// Paths are file-system text; the topic piece and title stay Shift_JIS, as
// the translator writes them into its pages unchanged.
ToolCommand translatorCommand(const std::filesystem::path& translator,
                              const std::filesystem::path& projectFolder,
                              std::string_view projectStem, std::string_view imageFolders,
                              std::string_view defaultTopic, std::string_view title);

}  // namespace corvinel::build
