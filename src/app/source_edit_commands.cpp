/*
 * Lets the author edit the active body in an outside program. editSource writes the current body
 * to a temporary .htm page and registers it with the workspace for deletion. It then shows the
 * source edit dialog and, on OK, reads the page back as the new body. The dialog gets the outside
 * editor choices from the program folder, a system path chooser and a detached starter, and it
 * starts the options' editor at once when that names an existing file. Failures to write the page,
 * load the choices or read it back are shown through the prompts and end the command.
 */
#include "app/source_edit_commands.h"

#include <QListWidget>

#include "app/action_registry.h"
#include "app/editor_commands.h"
#include "app/help_commands.h"
#include "core/app_settings.h"
#include "core/program_folder.h"
#include "core/project.h"
#include "core/ui/path_chooser.h"
#include "core/ui/user_prompts.h"
#include "editor/outside_editor.h"
#include "editor/ui/editor_workspace.h"
#include "editor/ui/source_edit_dialog.h"
#include "editor/ui/web_browser.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/temp_files.h"
#include "text/ui/qt_text.h"

namespace corvinel::app {

namespace {

// The project folder, where the page's relative links resolve; the scratch
// folder when the user cannot write there.
std::filesystem::path pageFolder(const core::Project& project) {
    // A writable project folder is used as is; otherwise the user cache folder is created when
    // missing and used instead, where links relative to the project do not resolve.
    if (text::canWriteInto(project.folder())) {
        return project.folder();
    }
    text::createFolders(core::userCacheFolder());
    return core::userCacheFolder();
}

// The options' editor, when it names a file that is there.
std::optional<QString> optionsEditor(const core::AppSettings& settings) {
    // BodyEditor is held in Shift-JIS and converted to UTF-8 for the file test and the dialog; an
    // empty value or one that is not a regular file gives no editor.
    const std::string editor = text::sjisToUtf8(settings.BodyEditor);
    std::error_code error;
    if (editor.empty() || !std::filesystem::is_regular_file(editor, error)) {
        return std::nullopt;
    }
    return QString::fromStdString(editor);
}

}  // namespace

SourceEditCommands::SourceEditCommands(ActionRegistry& registry, core::Project& project,
                                       EditorCommands& editor, const core::AppSettings& settings,
                                       const core::ProgramFolder& programFolder,
                                       core::ui::UserPrompts& prompts, QListWidget& outLog,
                                       QWidget& window)
    : QObject(&window),
      m_project(project),
      m_editor(editor),
      m_settings(settings),
      m_programFolder(programFolder),
      m_prompts(prompts),
      m_outLog(outLog),
      m_window(window) {
    registry.handle(core::CommandId::aacSourceEdit, *this, [this] { editSource(); });
}

void SourceEditCommands::editSource() {
    std::filesystem::path page;
    try {
        // A std::runtime_error from choosing the folder or writing the page is shown and ends the
        // command before any page exists.
        page =
            text::createTempFile(pageFolder(m_project), ".htm", m_editor.workspace().currentBody());
    } catch (const std::runtime_error& error) {
        m_prompts.showFailure(error);
        return;
    }
    // Deleted with the workspace's pages, also when the editing is cancelled.
    m_editor.workspace().addTempFile(page);
    // The body is read back only on OK; on cancel, the page is left for the workspace to delete.
    if (runDialog(page)) {
        readBack(page);
    }
}

bool SourceEditCommands::runDialog(const std::filesystem::path& page) {
    std::optional<editor::OutsideEditorChoices> choices;
    try {
        // The choices are loaded before the dialog; a file error is shown and gives false, so
        // nothing is read back.
        choices.emplace(m_programFolder);
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
        return false;
    }
    editor::ui::SourceEditDialog dialog(
        text::ui::fromPath(page), *choices, editor::ui::desktopTextEditor,
        core::ui::systemPathChooser(), editor::ui::startDetachedProgram, &m_window);
    dialog.setPrompts(m_prompts);
    connectDialogHelp(dialog, m_programFolder);
    // Start failures are added to the Output pane's list as well as whatever the dialog shows
    // through the prompts.
    connect(&dialog, &editor::ui::SourceEditDialog::startFailed, &m_outLog,
            [this](const QString& message) { m_outLog.addItem(message); });
    // With a usable editor in the options, the dialog starts it as soon as it is shown.
    if (const auto editor = optionsEditor(m_settings)) {
        dialog.startOnShow(*editor);
    }
    return dialog.exec() == QDialog::Accepted;
}

void SourceEditCommands::readBack(const std::filesystem::path& page) {
    // Modified is set before reading, so a failed read still leaves the project marked modified.
    m_project.setModified(true);
    try {
        // The page's lines are joined and replace the body of the active pane.
        m_editor.workspace().replaceBody(text::joinLines(text::readLines(page)));
    } catch (const std::runtime_error& error) {
        m_prompts.showFailure(error);
    }
}

}  // namespace corvinel::app
