#include "compile/translator_command.h"

#include <algorithm>

#include "compile/file_checks.h"
#include "outputs/output_file_names.h"

namespace corvinel::compile {

std::string imageFolderList(const std::filesystem::path& projectFolder) {
    const auto isImageFolder = [](const std::filesystem::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        return isExistingFolder(entry.path()) && name != outputs::kWebHelpFolder &&
               name != outputs::kJavaHelpSearchFolder;
    };
    std::string list;
    for (const auto& name : sortedEntryNames(projectFolder, isImageFolder)) {
        if (!list.empty()) {
            list += ',';
        }
        list += withTrailingSlash(projectFolder) + name;
    }
    return list;
}

std::string defaultTopic(const std::optional<std::string>& defaultPage) {
    return defaultPage ? "html/" + *defaultPage : std::string();
}

std::filesystem::path webHelpIndex(const std::filesystem::path& projectFolder) {
    return projectFolder / outputs::kWebHelpFolder / outputs::kWebHelpIndexFile;
}

ToolCommand translatorCommand(const std::filesystem::path& translator,
                              const std::filesystem::path& projectFolder,
                              std::string_view projectStem, std::string_view imageFolders,
                              std::string_view defaultTopic, std::string_view title) {
    const std::string hhp =
        projectFileText(projectFolder, projectStem, outputs::kHtmlHelpProjectSuffix);
    const std::string output = withTrailingSlash(projectFolder) + outputs::kWebHelpFolder;
    std::string plainTitle(title);  // '"' is never a second byte
    plainTitle.erase(std::remove(plainTitle.begin(), plainTitle.end(), '"'), plainTitle.end());
    const std::string topicPiece = defaultTopic.empty() ? std::string() : inQuotes(defaultTopic);
    return {inQuotes(translator.string()) + " " + inQuotes(hhp) + " " + inQuotes(imageFolders) +
                " " + inQuotes(output) + " " + inQuotes(topicPiece) + " " + inQuotes(title),
            {translator.string(), hhp, std::string(imageFolders), output, std::string(defaultTopic),
             plainTitle}};
}

}  // namespace corvinel::compile
