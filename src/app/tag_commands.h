#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "core/program_folder.h"
#include "core/project.h"
#include "core/ui/user_prompts.h"
#include "editor/tag_markup.h"

class QComboBox;
class QWidget;

namespace corvinel::core::ui {
class DialogWithHelp;
}

namespace corvinel::editor::ui {
class EditorWorkspace;
class FindDialog;
struct SearchRequest;
}  // namespace corvinel::editor::ui

namespace corvinel::app {

class ActionRegistry;
class EditorCommands;

// The tag menu's commands, the paragraph-style box and find, find-next and
// replace, on the editor's active pane: the edit tab through the browser
// engine, the source tab by replacing its selection with markup, one
// undoable change.
class TagCommands final : public QObject {
    Q_OBJECT

  public:
    TagCommands(ActionRegistry& registry, core::Project& project, EditorCommands& editor,
                QComboBox& headingBox, const core::ProgramFolder& programFolder,
                core::ui::UserPrompts& prompts, QWidget& window);

    // Find-next is offered once a find dialog exists.
    bool findDialogExists() const noexcept { return !m_findDialog.isNull(); }

  private:
    editor::ui::EditorWorkspace& workspace();
    bool onEditTab();
    QString sourceSelection();
    void replaceSourceSelection(const std::string& markup);
    // Runs a command; an engine error stops it and is shown.
    void run(const std::function<void()>& command);
    // Modal, its help button answered; true on OK.
    bool showDialog(core::ui::DialogWithHelp& dialog);

    void format(const editor::FormatCommand& command);
    void insertLink();
    void insertImage();
    void insertBookmark();
    void changeFont();
    void insertTable();
    void applyHeading(const QString& item);
    void find();
    void searchOnce(const editor::ui::SearchRequest& request);
    void replace();

    core::Project& m_project;
    EditorCommands& m_editor;
    const core::ProgramFolder& m_programFolder;
    core::ui::UserPrompts& m_prompts;
    QWidget& m_window;
    QPointer<editor::ui::FindDialog> m_findDialog;
};

}  // namespace corvinel::app
