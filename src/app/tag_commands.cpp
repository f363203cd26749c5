/*
 * Carries out the editor's formatting, insert, font, table, heading, find and replace commands.
 * Most handlers check which workspace tab is active. On the edit tab they drive the browser engine
 * with named commands and mark the project modified. On the source tab they build markup from the
 * selected source text through editor functions and put it in place of the selection. Handlers run
 * inside run, so a std::exception becomes an error message. Dialogs go through showDialog, which
 * connects their help first, and the find dialog is created once and kept so that Find Next can
 * repeat its request.
 */
#include "app/tag_commands.h"

#include <QComboBox>
#include <QInputDialog>
#include <QWidget>

#include "app/action_registry.h"
#include "app/editor_commands.h"
#include "app/help_commands.h"
#include "core/ui/path_chooser.h"
#include "editor/ui/editor_workspace.h"
#include "editor/ui/find_dialogs.h"
#include "editor/ui/source_pane.h"
#include "editor/ui/tag_dialogs.h"
#include "editor/ui/web_browser.h"

namespace corvinel::app {

namespace {

using editor::ui::EditorWorkspace;

// The size is passed explicitly, so the view need not end in a null character.
QString qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

TagCommands::TagCommands(ActionRegistry& registry, core::Project& project, EditorCommands& editor,
                         QComboBox& headingBox, const core::ProgramFolder& programFolder,
                         core::ui::UserPrompts& prompts, QWidget& window)
    : QObject(&window),
      m_project(project),
      m_editor(editor),
      m_programFolder(programFolder),
      m_prompts(prompts),
      m_window(window) {
    using enum core::CommandId;
    // Each entry of editor::formatCommands() gets its own handler, which calls format with that
    // entry.
    for (const editor::FormatCommand& command : editor::formatCommands()) {
        registry.handle(command.id, *this, [this, &command] { format(command); });
    }
    registry.handle(aaLink, *this, [this] { insertLink(); });
    registry.handle(aaImage, *this, [this] { insertImage(); });
    registry.handle(aaBookMark, *this, [this] { insertBookmark(); });
    registry.handle(aaEditFont, *this, [this] { changeFont(); });
    registry.handle(aacInsertTable, *this, [this] { insertTable(); });
    registry.handle(aacFind, *this, [this] { find(); });
    // Find Next repeats the kept dialog's request without showing it; before the first Find it
    // does nothing.
    registry.handle(aacFindNext, *this, [this] {
        if (m_findDialog) {
            searchOnce(m_findDialog->request());
        }
    });
    registry.handle(aacRep, *this, [this] { replace(); });
    // Choosing an item in the heading box wraps the current block through applyHeading.
    connect(&headingBox, &QComboBox::textActivated, this, &TagCommands::applyHeading);
}

EditorWorkspace& TagCommands::workspace() {
    return m_editor.workspace();
}

// Only the edit tab uses the browser engine; any other index takes the source-pane branch in the
// handlers below.
bool TagCommands::onEditTab() {
    return workspace().currentIndex() == EditorWorkspace::EditTab;
}

QString TagCommands::sourceSelection() {
    return workspace().sourcePane().selectedText();
}

// The markup is UTF-8 and is converted with qt before it replaces the selection.
void TagCommands::replaceSourceSelection(const std::string& markup) {
    workspace().sourcePane().replaceSelectedText(qt(markup));
}

// Catches any std::exception from a handler and shows its message, so a failing edit leaves the
// window running.
void TagCommands::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        m_prompts.showError(QString::fromStdString(error.what()));
    }
}

// Help is connected before the modal exec; only Accepted counts as true.
bool TagCommands::showDialog(core::ui::DialogWithHelp& dialog) {
    connectDialogHelp(dialog, m_programFolder);
    return dialog.exec() == QDialog::Accepted;
}

void TagCommands::format(const editor::FormatCommand& command) {
    run([&] {
        // A command without sourceBefore always goes to the engine, whichever tab is shown; one
        // with it goes to the engine only on the edit tab and is otherwise turned into source
        // markup around the selection.
        if (!command.sourceBefore || onEditTab()) {
            workspace().editBrowser().execCommand(qt(command.engineCommand));
            m_project.setModified();
        } else {
            replaceSourceSelection(
                editor::sourceFormatMarkup(command, sourceSelection().toStdString()));
        }
    });
}

void TagCommands::insertLink() {
    run([&] {
        // The dialog gets the project tree and folder to offer targets within the project.
        editor::ui::LinkDialog dialog(m_project.tree(), m_project.folder(),
                                      core::ui::systemPathChooser(), &m_window);
        editor::ui::WebBrowser& browser = workspace().editBrowser();
        // On the edit tab the dialog lists the page's anchors, can scroll the browser to one, and
        // starts from the selected plain text; on the source tab it starts from the selected
        // source.
        if (onEditTab()) {
            dialog.setAnchors(browser.anchorNames(),
                              [&browser](const QString& name) { browser.scrollToAnchor(name); });
            dialog.preselect(browser.selectedPlainText());
        } else {
            dialog.preselect(sourceSelection());
        }
        if (!showDialog(dialog)) {
            return;
        }
        // The tab is checked again after the dialog closes.
        if (onEditTab()) {
            // Unlink runs first, so the selection carries only the new target.
            browser.execCommand(QStringLiteral("Unlink"));
            browser.execCommand(QStringLiteral("CreateLink"), dialog.target());
            m_project.setModified();
        } else {
            replaceSourceSelection(editor::sourceLinkMarkup(dialog.target().toStdString(),
                                                            sourceSelection().toStdString()));
        }
    });
}

void TagCommands::insertImage() {
    run([&] {
        editor::ui::ImageDialog dialog(m_project.folder(), core::ui::systemPathChooser(),
                                       &m_window);
        if (!showDialog(dialog)) {
            return;
        }
        if (onEditTab()) {
            workspace().editBrowser().execCommand(QStringLiteral("InsertImage"), dialog.target());
            m_project.setModified();
        } else {
            replaceSourceSelection(editor::sourceImageMarkup(dialog.target().toStdString(),
                                                             sourceSelection().toStdString()));
        }
    });
}

void TagCommands::insertBookmark() {
    run([&] {
        const QString name =
            QInputDialog::getText(&m_window, QStringLiteral("ブックマーク"),
                                  QStringLiteral("ブックマーク名を指定してください"));
        // Cancel and an empty name both give an empty string, and nothing is inserted.
        if (name.isEmpty()) {
            return;
        }
        if (onEditTab()) {
            workspace().editBrowser().execCommand(QStringLiteral("CreateBookmark"), name);
            m_project.setModified();
        } else {
            replaceSourceSelection(
                editor::sourceBookmarkMarkup(name.toStdString(), sourceSelection().toStdString()));
        }
    });
}

void TagCommands::changeFont() {
    run([&] {
        editor::ui::FontDialog dialog(&m_window);
        editor::ui::WebBrowser& browser = workspace().editBrowser();
        // The current font name, size and colours prefill the dialog only when the browser has a
        // document.
        if (browser.hasDocument()) {
            dialog.setValues(browser.queryCommandValue(QStringLiteral("FontName")),
                             browser.queryCommandValue(QStringLiteral("FontSize")),
                             browser.queryCommandValue(QStringLiteral("ForeColor")),
                             browser.queryCommandValue(QStringLiteral("BackColor")));
        }
        if (!showDialog(dialog)) {
            return;
        }
        const editor::FontChoice font = dialog.choice();
        if (onEditTab()) {
            // The choice becomes name and value pairs of engine commands, run in order.
            for (const auto& [name, value] : editor::engineFontCommands(font)) {
                browser.execCommand(qt(name), qt(value));
            }
            m_project.setModified();
        } else {
            replaceSourceSelection(editor::sourceFontMarkup(font, sourceSelection().toStdString()));
        }
    });
}

void TagCommands::insertTable() {
    run([&] {
        editor::ui::TableDialog dialog(&m_window);
        if (!showDialog(dialog)) {
            return;
        }
        const editor::TableFields fields = dialog.fields();
        if (onEditTab()) {
            // The fields become rows, columns, width and border for the engine's table insert; the
            // source tab instead gets markup for the whole table in place of the selection.
            const editor::TableArguments table = editor::engineTableArguments(fields);
            workspace().editBrowser().insertTable(table.rows, table.columns, qt(table.width),
                                                  table.border);
            m_project.setModified();
        } else {
            replaceSourceSelection(editor::sourceTableMarkup(fields));
        }
    });
}

void TagCommands::applyHeading(const QString& item) {
    run([&] {
        // The item maps to opening and closing markup wrapped round the selected block in the edit
        // browser, whichever tab is shown.
        const auto [before, after] = editor::headingMarkup(item.toStdString());
        workspace().editBrowser().wrapSelectionBlock(qt(before), qt(after));
    });
}

void TagCommands::find() {
    // Created once, parented to the window and kept, so later Finds reuse it with its last
    // entries.
    if (!m_findDialog) {
        m_findDialog = new editor::ui::FindDialog(&m_window);
    }
    // Cancelling the dialog searches nothing.
    if (showDialog(*m_findDialog)) {
        searchOnce(m_findDialog->request());
    }
}

void TagCommands::searchOnce(const editor::ui::SearchRequest& request) {
    run([&] {
        if (onEditTab()) {
            // The browser search takes text, direction, case and whole-word flags; the source pane
            // takes the whole request.
            workspace().editBrowser().find(request.text, request.down, request.matchCase,
                                           request.wholeWord);
        } else {
            workspace().sourcePane().findMatch(request);
        }
    });
}

void TagCommands::replace() {
    run([&] {
        // A fresh dialog each time, with the selection-only option shown.
        editor::ui::ReplaceDialog dialog(&m_window);
        dialog.setSelectionOnlyVisible(true);
        if (!showDialog(dialog)) {
            return;
        }
        const editor::ui::SearchRequest request = dialog.request();
        if (onEditTab()) {
            editor::ui::WebBrowser& browser = workspace().editBrowser();
            // Replace All changes every match; otherwise one match is found and replaced.
            if (dialog.replaceAll()) {
                browser.replaceAll(request.text, dialog.replacement(), request.down,
                                   request.matchCase, request.wholeWord);
            } else {
                browser.findAndReplace(request.text, dialog.replacement(), true, request.down,
                                       request.matchCase, request.wholeWord);
            }
        } else {
            // The source pane also gets the selection-only choice.
            workspace().sourcePane().replaceMatches(request, dialog.replacement(),
                                                    dialog.replaceAll(), dialog.selectionOnly());
        }
        // Marked modified after any accepted replace, on either tab, even one that found no match.
        m_project.setModified();
    });
}

}  // namespace corvinel::app
