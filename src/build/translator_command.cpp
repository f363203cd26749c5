/*
 * Builds the web help translator's command line. imageFolderList and defaultTopicPiece make two of
 * its arguments, translatorCommand quotes and joins all of them into one line, and that line is
 * split back with the translator's own rule, so the vector matches the text exactly.
 */
#include "build/translator_command.h"

#include "build/file_checks.h"
#include "translator/command_line.h"

namespace corvinel::build {

std::string imageFolderList(const std::filesystem::path& projectFolder) {
    const auto isImageFolder = [](const std::filesystem::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        // The excluded names are compared exactly; a link to a folder also counts as a folder.
        return isExistingFolder(entry.path()) && name != kWebHelpFolder && name != "JavaHelpSearch";
    };
    std::string list;
    for (const auto& name : sortedEntryNames(projectFolder, isImageFolder)) {
        if (!list.empty()) {
            list += ',';
        }
        // For /p holding img and pics, the list is "/p/img,/p/pics".
        list += withTrailingSlash(projectFolder) + name;
    }
    return list;
}

std::string defaultTopicPiece(const std::optional<std::string>& defaultPage) {
    // For example, "top.htm" becomes "html/top.htm" inside quotes.
    return defaultPage ? inQuotes("html/" + *defaultPage) : std::string();
}

ToolCommand translatorCommand(const std::filesystem::path& translator,
                              const std::filesystem::path& projectFolder,
                              std::string_view projectStem, std::string_view imageFolders,
                              std::string_view defaultTopic, std::string_view title) {
    const std::string text =
        inQuotes(translator.string()) + " " +
        inQuotes(projectFileText(projectFolder, projectStem, ".hhp")) + " " +
        inQuotes(imageFolders) + " " +
        inQuotes(withTrailingSlash(projectFolder) + std::string(kWebHelpFolder)) + " " +
        inQuotes(defaultTopic) + " " + inQuotes(title);
    return {text, translator::splitCommandLine(text)};
}

}  // namespace corvinel::build
