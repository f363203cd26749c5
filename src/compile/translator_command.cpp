/*
 * Builds the pieces of the translator's call: the image folder list, the default topic, the web
 * help's index path and the command itself. translatorCommand returns an argument vector with each
 * argument as it is. It also returns a display command line in which every argument is quoted.
 */
#include "compile/translator_command.h"

#include <algorithm>

#include "outputs/output_file_names.h"
#include "text/folder_listing.h"
#include "text/sjis.h"

namespace corvinel::compile {

namespace {

constexpr const char* kSearchOption = "--search";

}  // namespace

std::string imageFolderList(const std::filesystem::path& projectFolder) {
    std::string list;
    for (const text::FolderEntry& entry : text::listFolder(projectFolder)) {
        if (!entry.isFolder || entry.name == outputs::kWebHelpFolder ||
            entry.name == outputs::kJavaHelpSearchFolder) {
            continue;
        }
        if (!list.empty()) {
            list += ',';
        }
        list += withTrailingSlash(projectFolder) + entry.name;
    }
    return list;
}

std::string defaultTopic(const std::optional<std::string>& defaultPage) {
    // A page "a.htm" gives "html/a.htm"; no page gives an empty topic.
    return defaultPage ? "html/" + *defaultPage : std::string();
}

std::filesystem::path webHelpIndex(const std::filesystem::path& projectFolder) {
    return projectFolder / outputs::kWebHelpFolder / outputs::kWebHelpIndexFile;
}

ToolCommand translatorCommand(const std::filesystem::path& translator,
                              const std::filesystem::path& projectFolder,
                              std::string_view projectStem, std::string_view imageFolders,
                              std::string_view defaultTopic, std::string_view title, bool search) {
    const std::string hhp = text::utf8ToSjisOrKeep(
        projectFileText(projectFolder, projectStem, outputs::kHtmlHelpProjectSuffix));
    const std::string folders = text::utf8ToSjisOrKeep(imageFolders);
    const std::string output =
        text::utf8ToSjisOrKeep(withTrailingSlash(projectFolder) + outputs::kWebHelpFolder);
    std::string plainTitle(title);  // '"' is never a second byte
    plainTitle.erase(std::remove(plainTitle.begin(), plainTitle.end(), '"'), plainTitle.end());
    // An empty topic becomes an empty piece, so the line shows "" for it. A topic "html/a.htm" is
    // quoted once here and again below, which gives the two pairs.
    const std::string topicPiece = defaultTopic.empty() ? std::string() : inQuotes(defaultTopic);
    // The option goes first: the translator reads options only there.
    std::vector<std::string> arguments = {translator.string()};
    if (search) {
        arguments.emplace_back(kSearchOption);
    }
    // The vector keeps the topic unquoted and the title without its double quotes, while the text
    // line quotes the title as it was given.
    arguments.insert(arguments.end(),
                     {hhp, folders, output, std::string(defaultTopic), plainTitle});
    const std::string optionPiece = search ? std::string(kSearchOption) + " " : std::string();
    // The translator path is converted to Shift_JIS only in the text; the vector keeps
    // translator.string() unchanged.
    return {inQuotes(text::utf8ToSjisOrKeep(translator.string())) + " " + optionPiece +
                inQuotes(hhp) + " " + inQuotes(folders) + " " + inQuotes(output) + " " +
                inQuotes(topicPiece) + " " + inQuotes(title),
            std::move(arguments)};
}

}  // namespace corvinel::compile
