/*
 * Runs the import and check commands for the command-line tool, converting the Shift_JIS text from
 * the importer and checker to UTF-8. Import calls importHelp, then prints each note followed by
 * the new project file. Check opens the project, runs checkProject with the web-link option and a
 * curl probe, prints each finding to out and the summary count to err.
 */
#include "cli/console_quality.h"

#include "checker/project_check.h"
#include "checker/web_links.h"
#include "core/project.h"
#include "importer/help_import.h"
#include "text/sjis.h"

namespace corvinel::cli {

namespace {

void printLine(std::FILE* stream, const std::string& sjisLine) {
    std::fprintf(stream, "%s\n", text::sjisToUtf8(sjisLine).c_str());
}

}  // namespace

int importFromCommandLine(const CommandLineOptions& options,
                          const std::filesystem::path& themeLibrary, std::FILE* out) {
    const importer::ImportResult result =
        importer::importHelp({options.importSource, options.importFolder, themeLibrary});
    for (const importer::ImportNote& note : result.notes) {
        printLine(out, importer::formatNote(note));
    }
    // The project file path is printed as it is, without the Shift_JIS conversion the notes get.
    std::fprintf(out, "%s を作りました\n", result.projectFile.string().c_str());
    return 0;
}

int checkFromCommandLine(const CommandLineOptions& options, std::FILE* out, std::FILE* err) {
    core::Project project;
    project.open(options.projectFile, core::Project::Leftovers::Keep);
    checker::CheckOptions checkOptions;
    checkOptions.webLinks = options.checkWebLinks;
    checkOptions.webLinkProbe = checker::curlProbe();
    // The findings are printed in the order checkProject returns them.
    const std::vector<checker::Finding> findings =
        checker::checkProject(project.folder(), project.tree(), project.settings(), checkOptions);
    for (const checker::Finding& finding : findings) {
        printLine(out, checker::formatFinding(finding));
    }
    printLine(err, checker::formatSummary(findings.size()));
    // Any finding gives exit code 1, so a script can stop on a failed check.
    return findings.empty() ? 0 : 1;
}

}  // namespace corvinel::cli
