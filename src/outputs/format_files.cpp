/*
 * Writes the format files of one build, chosen by HelpType, and the HTML Help Workshop project for
 * the export command.
 */
#include "outputs/format_files.h"

#include <stdexcept>
#include <string>

#include "outputs/help2_collection.h"
#include "outputs/html_help_project.h"
#include "outputs/javahelp_set.h"
#include "pages/theme_folder.h"
#include "text/files.h"

namespace corvinel::outputs {

FormatFiles writeFormatFiles(std::int32_t helpType, const OutputProject& project) {
    // Types 0 and 3 share the HTML Help Workshop project and return what it names; 1 and 2 return
    // an empty FormatFiles.
    switch (helpType) {
        case core::kHtmlHelp1:
        case core::kWebHelp:
            return {writeHtmlHelpProject(project.folder, project)};
        case core::kJavaHelp:
            writeJavaHelpSet(project.folder, project);
            return {};
        case core::kHtmlHelp2:
            writeHelp2Collection(project.folder, project);
            return {};
        default:
            throw std::invalid_argument("HelpType " + std::to_string(helpType) +
                                        " は出力形式ではありません (0 から 3)");
    }
}

std::filesystem::path exportHtmlHelpProject(const std::filesystem::path& chosenFolder,
                                            const OutputProject& project) {
    const std::string& title = project.settings.Title.bytes();
    // An empty title puts the project straight into chosenFolder; any other title goes through
    // plainSubfolder.
    const std::filesystem::path target =
        title.empty() ? chosenFolder : pages::plainSubfolder(chosenFolder, title);
    // The folder and its parents exist before the project is written into it.
    text::createFolders(target);
    writeHtmlHelpProject(target, project);
    return target;
}

}  // namespace corvinel::outputs
