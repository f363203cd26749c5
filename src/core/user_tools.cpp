/*
 * Reads and writes the user tools file, one tab-separated line per tool, and builds the captions
 * of the tools menu.
 */
#include "core/user_tools.h"

#include "text/files.h"
#include "text/lines.h"

namespace corvinel::core {

std::string userToolsFileBytes(const std::vector<UserTool>& tools) {
    std::string bytes;
    for (const UserTool& tool : tools) {
        // A tab follows the path as well, and parsing stops at it.
        text::appendLine(bytes, tool.Name.bytes() + '\t' + tool.Path.bytes() + '\t');
    }
    return bytes;
}

std::vector<UserTool> parseUserTools(std::string_view bytes) {
    std::vector<UserTool> tools;
    for (const std::string& line : text::splitLines(bytes)) {
        const std::string_view rest(line);
        // A line without a tab is all name, with an empty path. After the path, anything past its
        // closing tab is ignored: "Editor<TAB>ed.exe<TAB>" gives name "Editor" and path "ed.exe".
        const std::size_t nameEnd = rest.find('\t');
        UserTool tool{text::SjisText(rest.substr(0, nameEnd)), {}};
        if (nameEnd != std::string_view::npos) {
            const std::string_view afterName = rest.substr(nameEnd + 1);
            tool.Path = text::SjisText(afterName.substr(0, afterName.find('\t')));
        }
        tools.push_back(std::move(tool));
    }
    return tools;
}

std::vector<UserTool> readUserToolsFile(const std::filesystem::path& file) {
    const auto bytes = text::readFileIfExists(file);
    return bytes ? parseUserTools(*bytes) : std::vector<UserTool>();
}

void writeUserToolsFile(const std::filesystem::path& file, const std::vector<UserTool>& tools) {
    // The folder is made first so the write does not fail where it is missing.
    text::createFolders(file.parent_path());
    text::writeFileAtomic(file, userToolsFileBytes(tools));
}

text::SjisText userToolCaption(std::size_t index, const UserTool& tool) {
    return text::SjisText(std::to_string(index + 1) + ':' + tool.Name.bytes());
}

}  // namespace corvinel::core
