/*
 * Builds the command lines for the external help tools as ToolCommand values, each holding a text
 * form and the argument list to run, with the program first. Paths are joined with
 * withTrailingSlash and projectFileText, and the text form quotes them with inQuotes.
 * splitUnquotedProgram finds a program path that contains blanks by growing a candidate one word
 * at a time until it names an existing file. The jar command lists the project folder's entries
 * itself in place of the "*" its text shows.
 */
#include "compile/command_lines.h"

#include <algorithm>

#include "compile/file_checks.h"
#include "core/project_lock.h"
#include "outputs/output_file_names.h"
#include "text/file_error.h"
#include "text/folder_listing.h"
#include "text/sjis.h"

namespace corvinel::compile {

namespace {

// Splits on spaces and tabs only, and runs of blanks give no empty words: " a\t b " gives {"a",
// "b"}.
std::vector<std::string> blankSeparatedWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(" \t", start)) != std::string_view::npos) {
        // The last word has no blank after it, so npos is clamped to the text's size.
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

}  // namespace

std::string withTrailingSlash(const std::filesystem::path& folder) {
    std::string text = folder.string();
    // "proj" becomes "proj/", "proj/" is left unchanged, and an empty path gives "/".
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

// Quote characters inside the text are not escaped.
std::string inQuotes(std::string_view text) {
    std::string result = "\"";
    result.append(text);
    result += '"';
    return result;
}

std::string projectFileText(const std::filesystem::path& projectFolder, std::string_view stem,
                            std::string_view extension) {
    std::string text = withTrailingSlash(projectFolder);
    text.append(stem);
    text.append(extension);
    return text;
}

std::vector<std::string> splitUnquotedProgram(std::string_view commandLine) {
    constexpr std::string_view kBlanks = " \t";
    // Example: for "/opt/my tools/hhc.exe x.hhp", "/opt/my" is tried first, then "/opt/my
    // tools/hhc.exe"; if that exists the result is {it, "x.hhp"}. If no candidate exists, the line
    // is split plainly. An all-blank line returns no words.
    const std::size_t start = commandLine.find_first_not_of(kBlanks);
    std::size_t end = start;
    while (end < commandLine.size()) {
        // Each round moves end past the next run of blanks and the word after it.
        end = std::min(
            commandLine.find_first_of(kBlanks, commandLine.find_first_not_of(kBlanks, end)),
            commandLine.size());
        std::string candidate(commandLine.substr(start, end - start));
        if (isExistingFile(candidate)) {
            std::vector<std::string> result{std::move(candidate)};
            for (auto& word : blankSeparatedWords(commandLine.substr(end))) {
                result.push_back(std::move(word));
            }
            return result;
        }
    }
    return blankSeparatedWords(commandLine);
}

ToolCommand htmlHelpCompilerCommand(std::string_view workShop,
                                    const std::filesystem::path& projectFolder,
                                    std::string_view sjisProjectName) {
    // The text form quotes the full UTF-8 path, while the argument added below is only the
    // Shift_JIS project name with its suffix, without any folder.
    const std::string hhp = projectFileText(projectFolder, text::sjisToUtf8(sjisProjectName),
                                            outputs::kHtmlHelpProjectSuffix);
    ToolCommand command{std::string(workShop) + " " + inQuotes(hhp),
                        splitUnquotedProgram(workShop)};
    command.arguments.push_back(std::string(sjisProjectName) + outputs::kHtmlHelpProjectSuffix);
    return command;
}

ToolCommand help2CompileCommand(const std::filesystem::path& html2xDir,
                                const std::filesystem::path& projectFolder,
                                std::string_view projectStem) {
    const std::string collection =
        projectFileText(projectFolder, projectStem, outputs::kHelp2CollectionSuffix);
    const std::string folder = projectFolder.string();
    const std::string log = projectFileText(projectFolder, projectStem, outputs::kHelp2LogSuffix);
    // The arguments carry the same values unquoted; quotes appear only in the text form.
    return {"-p " + inQuotes(collection) + " -r " + inQuotes(folder) + " -l " + inQuotes(log),
            {(html2xDir / "hxcomp.exe").string(), "-p", collection, "-r", folder, "-l", log}};
}

ToolCommand help2RegisterCommand(const std::filesystem::path& html2xDir, std::string_view title,
                                 const std::filesystem::path& projectFolder,
                                 std::string_view projectStem) {
    const std::string name(title);
    const std::string help = projectFileText(projectFolder, projectStem, outputs::kHelp2HelpSuffix);
    // The title is passed three times, for -n, -d and -i.
    return {"-n " + inQuotes(name) + " -d " + inQuotes(name) + " -i " + inQuotes(name) + " -s " +
                inQuotes(help),
            {(html2xDir / "hxreg.exe").string(), "-n", name, "-d", name, "-i", name, "-s", help}};
}

ToolCommand jarCommand(const std::filesystem::path& jar, std::string_view title,
                       const std::filesystem::path& projectFolder) {
    const std::string archive = std::string(title) + outputs::kArchiveSuffix;
    ToolCommand command{"-cf " + archive + " *", {jar.string(), "-cf", archive}};
    // Every entry of the project folder is added except dot names, the archive itself and project
    // lock files, in the order listFolder gives.
    for (text::FolderEntry& entry : text::listFolder(projectFolder)) {
        if (entry.name.front() != '.' && entry.name != archive &&
            !core::isProjectLockFileName(entry.name)) {
            command.arguments.push_back(std::move(entry.name));
        }
    }
    return command;
}

}  // namespace corvinel::compile
