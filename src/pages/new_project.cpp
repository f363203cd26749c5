/*
 * Backs the new-project wizard: it checks each wizard page's entries and then builds the project
 * on disk. checkProjectPage and checkThemePage return a message to show, or none. createProject
 * expects entries that passed both checks. It makes the folder under the projects folder, copies
 * the chosen library theme into it, writes the project file with the four settings and makes the
 * empty Capture folder.
 */
#include "pages/new_project.h"

#include <utility>

#include "core/program_folder.h"
#include "core/project_settings.h"
#include "pages/theme_folder.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/folder_copy.h"
#include "text/sjis.h"

namespace corvinel::pages {

namespace fs = std::filesystem;

namespace {

fs::path projectFolderOf(const core::ProgramFolder& programFolder, std::string_view projectName) {
    // plainSubfolder keeps the name a single folder under the projects folder.
    return plainSubfolder(programFolder.projectsFolder(), projectName);
}

}  // namespace

std::optional<std::string> checkProjectPage(const core::ProgramFolder& programFolder,
                                            const NewProjectEntries& entries) {
    // The checks run in order and only the first failure is reported.
    if (entries.title.empty() || entries.projectName.empty()) {
        return "必須項目を選択してください";
    }
    // A name with a folder separator would create the project elsewhere.
    if (!isPlainFolderName(entries.projectName)) {
        return "プロジェクトファイル名にフォルダの区切りや「..」は使えません。";
    }
    std::error_code error;
    // When existence cannot be determined, exists yields false, so the check passes.
    if (fs::exists(projectFolderOf(programFolder, entries.projectName), error)) {
        return "このプロジェクトは既に存在しています。";
    }
    return std::nullopt;
}

std::optional<std::string> checkThemePage(const NewProjectEntries& entries) {
    if (entries.theme.empty()) {
        return "テーマを選択してください";
    }
    return std::nullopt;
}

fs::path newProjectFile(const core::ProgramFolder& programFolder, std::string_view projectName) {
    // The project name is Shift_JIS bytes, so the file name is converted to UTF-8 for the path;
    // the folder and file share the name.
    return projectFolderOf(programFolder, projectName) / (text::sjisToUtf8(projectName) + ".cprj");
}

fs::path createProject(const core::ProgramFolder& programFolder, const NewProjectEntries& entries) {
    const fs::path folder = projectFolderOf(programFolder, entries.projectName);
    const fs::path theme = plainSubfolder(programFolder.themeLibrary(), entries.theme);
    text::createFolders(folder);
    // The theme goes into a subfolder of the same name, where the project's Theme setting points.
    if (auto failure = text::copyFolder(theme, plainSubfolder(folder, entries.theme))) {
        throw std::move(*failure);
    }
    core::ProjectSettings settings;
    settings.Title = entries.title;
    settings.Copyright = entries.copyright;
    settings.Web = entries.web;
    settings.Theme = entries.theme;
    const fs::path projectFile = newProjectFile(programFolder, entries.projectName);
    // The project folder must already exist here, which is why it is created first.
    core::writeNewProjectFile(projectFile, settings);
    text::createFolders(folder / kCaptureFolder);
    return projectFile;
}

}  // namespace corvinel::pages
