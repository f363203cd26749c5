#pragma once

#include <QTabWidget>
#include <string>

#include "core/command_states.h"
#include "core/project.h"
#include "editor/edit_commands.h"
#include "editor/untouched_body.h"
#include "text/temp_files.h"

class QKeyEvent;
class QMenu;

namespace corvinel::core {
struct AppSettings;
}

namespace corvinel::editor::ui {

class SourcePane;
class WebBrowser;

// EditorTabs, the editor workspace: the body of one node of the content tree
// in three tabs of fixed index, the WYSIWYG pane (edit), the HTML source and
// the composed preview. The node being edited is the project's editing node.
//
// The current body is the edit pane's document while the edit tab is active
// and the source pane's text otherwise: every tab change keeps this true, so
// storeBody() takes it from the active pane. A body the user has not changed
// is stored as it was read, not as the engine writes it back.
//
// Temporary pages go into the project folder, so a body's relative links and
// pictures resolve there; they are deleted when the edit pane has loaded its
// next page and when the workspace goes.
class EditorWorkspace final : public QTabWidget {
    Q_OBJECT

  public:
    enum Tab { EditTab = 0, SourceTab = 1, PreviewTab = 2 };

    // panel: EditorPanel, which holds the workspace, shown while a node is
    // loaded. settings: whether headers with a page are previous/next links.
    EditorWorkspace(core::Project& project, const core::AppSettings& settings, QWidget& panel);

    // Loads node (none: nothing happens) into the edit or source tab, after
    // storing the current body; a header without a page of its own only hides
    // the panel. A failure is reported through failed().
    void openNode(core::TreeNode* node);
    // The current body into the editing node's record, as a save needs it first.
    void storeBody(core::TTopicItem& editingItem);
    core::Project::StoreEditingBody bodyStore() {
        return [this](core::TTopicItem& item) { storeBody(item); };
    }
    // A project opens: nothing loaded, the edit tab active, the panel hidden.
    void reset();
    // Starts the engine on a blank page, not waiting for it: its first start
    // takes most of a second, better spent while the window is idle than
    // after the first topic is asked for. Nothing while a topic is loaded.
    void prepare();

    // Undo, copy, select all, ... on the active pane; nothing on the preview.
    void runEditCommand(EditCommand command);
    // What the idle update needs, at once: the edit pane's states are those
    // it last answered, and it is asked again in the background.
    core::EditorCommandInputs commandInputs();

    // EditorPopup, the edit menu, as both editable panes' context menu.
    void setEditPopup(QMenu* menu);

    WebBrowser& editBrowser() noexcept { return *m_editBrowser; }
    SourcePane& sourcePane() noexcept { return *m_source; }
    WebBrowser& previewBrowser() noexcept { return *m_preview; }
    const text::TempFiles& tempFiles() const noexcept { return m_tempFiles; }

    // The current body as Shift_JIS lines: the edit pane's document on the
    // edit tab, the source's text on any other.
    std::string currentBody();
    // A body edited elsewhere takes the place of the current one in the
    // active pane. Throws text::FileError or BrowserError.
    void replaceBody(const std::string& body);
    // A file to go with the temporary pages.
    void addTempFile(std::filesystem::path file) { m_tempFiles.add(std::move(file)); }

  signals:
    // The page name of the node just loaded, for the status bar.
    void editingPageChanged(const QString& pageName);
    // An operation stopped: the message names the file and the reason.
    void failed(const QString& message);
    // The edit pane's states, part of commandInputs(), have changed.
    void commandInputsChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onTabChanged(int tab);
    void switchTabs(int from, int to);
    void loadNode(core::TreeNode& node);
    void runSourceCommand(EditCommand command);
    void showBlankDesignPage();
    // The edit pane reloaded with body through a new temporary page.
    void loadEditPage(const std::string& body);
    void showPreview();
    void navigateEditPane(const QUrl& url);
    void reportFailure(const std::exception& error);
    bool isInsidePane(const QWidget* widget) const;
    bool isWindowCommandKey(const QKeyEvent& key) const;
    // The edit pane's body as Shift_JIS; empty without a document.
    std::string editBody();
    std::string sourceBody() const;
    void setSourceBody(const std::string& body);
    bool projectFileExists() const;
    void activateTab(Tab tab);

    core::Project& m_project;
    const core::AppSettings& m_settings;
    QWidget& m_panel;
    WebBrowser* m_editBrowser = nullptr;
    SourcePane* m_source = nullptr;
    WebBrowser* m_preview = nullptr;
    text::TempFiles m_tempFiles;
    UntouchedBody m_untouched;
    int m_lastTab = EditTab;
    // Opening or switching: the idle update leaves the panes alone meanwhile.
    bool m_busy = false;
};

}  // namespace corvinel::editor::ui
