#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "compile/command_lines.h"

namespace corvinel::compile {

// The translator's image folders: every folder in the project folder but
// "TZuJSHelp" and "JavaHelpSearch" (exact letter case), each as a full path,
// joined by ","; sorted by name so the list does not depend on the disk.
std::string imageFolderList(const std::filesystem::path& projectFolder);

// The translator's default topic: "html/" and the page that opens first;
// empty without such a page.
std::string defaultTopic(const std::optional<std::string>& defaultPage);

// The frameset page of the web help made in a project folder.
std::filesystem::path webHelpIndex(const std::filesystem::path& projectFolder);

// The translator beside the program with its five arguments (after
// "--search" when the web help gets its full-text search), each given as
// it is: quotes or blanks in a path stay inside their argument. Only the
// title drops its double quotes, as the translator's own splitting of the
// command line does. The text is that command line: every argument in
// quotes, a default topic in two pairs. The translator runs under the CP932
// locale and reads every argument as Shift_JIS, so paths (file-system text,
// projectStem included) are given in Shift_JIS; the topic and title are
// Shift_JIS already and reach its pages unchanged.
ToolCommand translatorCommand(const std::filesystem::path& translator,
                              const std::filesystem::path& projectFolder,
                              std::string_view projectStem, std::string_view imageFolders,
                              std::string_view defaultTopic, std::string_view title,
                              bool search = false);

}  // namespace corvinel::compile
