#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/sjis_text.h"

namespace corvinel::core {

// A program or document the user registered to open from the tools menu.
struct UserTool {
    text::SjisText Name;
    text::SjisText Path;
    friend bool operator==(const UserTool&, const UserTool&) = default;
};

// Settings/tools.db: one line per tool, Name TAB Path TAB, CR LF after each.
std::string userToolsFileBytes(const std::vector<UserTool>& tools);
// Each line's first two tab-separated pieces; a missing piece is empty.
std::vector<UserTool> parseUserTools(std::string_view bytes);

// No file: no tools. Other failures throw text::FileError.
std::vector<UserTool> readUserToolsFile(const std::filesystem::path& file);
// Replaces the file whole and atomically, making its folder; throws text::FileError.
void writeUserToolsFile(const std::filesystem::path& file, const std::vector<UserTool>& tools);

// The menu's caption of the tool at index (from 0): "1:Editor".
text::SjisText userToolCaption(std::size_t index, const UserTool& tool);

}  // namespace corvinel::core
