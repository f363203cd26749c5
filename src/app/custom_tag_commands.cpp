/*
 * Handles the aaCustomTag command. It reads the custom tag list from CustomTags.tag in the
 * settings folder and shows it in a modal dialog, which can save edits back to the same file. When
 * the user accepts, it wraps the chosen before and after texts around the selection of whichever
 * editor tab is current. A read failure is reported and ends the command before any dialog shows.
 */
#include "app/custom_tag_commands.h"

#include "app/action_icons.h"
#include "app/action_registry.h"
#include "app/editor_commands.h"
#include "app/help_commands.h"
#include "core/program_folder.h"
#include "core/project.h"
#include "core/ui/user_prompts.h"
#include "editor/custom_tags.h"
#include "editor/ui/custom_tag_dialog.h"
#include "editor/ui/editor_workspace.h"
#include "editor/ui/source_pane.h"
#include "editor/ui/web_browser.h"
#include "text/file_error.h"
#include "text/ui/qt_text.h"

namespace corvinel::app {

namespace {

// Reading and saving both use this one path, so a list saved from the dialog is the list read the
// next time.
std::filesystem::path customTagsFile(const core::ProgramFolder& programFolder) {
    return programFolder.settingsFolder() / "CustomTags.tag";
}

}  // namespace

CustomTagCommands::CustomTagCommands(ActionRegistry& registry, core::Project& project,
                                     EditorCommands& editor,
                                     const core::ProgramFolder& programFolder,
                                     core::ui::UserPrompts& prompts, QWidget& window)
    : QObject(&window),
      m_project(project),
      m_editor(editor),
      m_programFolder(programFolder),
      m_prompts(prompts),
      m_window(window) {
    registry.handle(core::CommandId::aaCustomTag, *this, [this] { insertCustomTag(); });
}

void CustomTagCommands::insertCustomTag() {
    editor::CustomTagList list;
    try {
        list = editor::CustomTagList(
            editor::readCustomTagsFile(m_programFolder.readable(customTagsFile(m_programFolder))));
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
        return;
    }
    // The dialog calls this to store its edited list; nothing here catches what
    // writeCustomTagsFile throws, so any error goes back into the dialog's call.
    const auto save = [this](const std::vector<editor::CustomTag>& tags) {
        editor::writeCustomTagsFile(m_programFolder.writable(customTagsFile(m_programFolder)),
                                    tags);
    };
    editor::ui::CustomTagDialog dialog(std::move(list),
                                       commandIcon(core::commandInfo(core::CommandId::aaCustomTag)),
                                       save, &m_window);
    dialog.setPrompts(m_prompts);
    connectDialogHelp(dialog, m_programFolder);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The chosen texts come from the list through fromSjis, so both become QString before they
    // meet the editor's text.
    const QString before = text::ui::fromSjis(dialog.list().chosenBefore());
    const QString after = text::ui::fromSjis(dialog.list().chosenAfter());
    editor::ui::EditorWorkspace& workspace = m_editor.workspace();
    // Only the edit tab and the source tab take the texts. Any other current tab leaves the
    // document unchanged, even after OK.
    if (workspace.currentIndex() == editor::ui::EditorWorkspace::EditTab) {
        try {
            workspace.editBrowser().wrapSelection(before, after);
        } catch (const editor::ui::BrowserError& error) {
            m_prompts.showFailure(error);
            return;
        }
        // The project is marked modified only when wrapSelection returned without a BrowserError.
        m_project.setModified(true);
    } else if (workspace.currentIndex() == editor::ui::EditorWorkspace::SourceTab) {
        editor::ui::SourcePane& source = workspace.sourcePane();
        // The selection is rebuilt and replaced in one call. For example, "abc" selected with
        // before "<b>" and after "</b>" becomes "<b>abc</b>".
        source.replaceSelectedText(before + source.selectedText() + after);
    }
}

}  // namespace corvinel::app
