/*
 * Keeps one body of text in step across the three tabs. Leaving the edit tab reads the engine's
 * document into the source pane, leaving the source tab reloads the edit pane through a new
 * temporary page, and entering the preview composes a page from the source pane's text. openNode()
 * stores the outgoing body through bodyStore(), loads the new node's bytes into the active
 * editable tab, and only then names the node as the project's editing node. m_untouched is told
 * the bytes each pane was loaded with and what it gave back, and storeBody() writes its bytes when
 * it still has them. Opening, switching and replacing raise m_busy so commandInputs() leaves the
 * edit pane alone, and failures reach the window only through failed().
 */
#include "editor/ui/editor_workspace.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QUrl>
#include <algorithm>

#include "core/app_settings.h"
#include "core/program_folder.h"
#include "editor/pane_text.h"
#include "editor/ui/source_pane.h"
#include "editor/ui/web_browser.h"
#include "editor/workspace_pages.h"
#include "pages/long_date.h"
#include "pages/page_name.h"
#include "pages/theme_folder.h"
#include "text/file_error.h"
#include "text/lines.h"
#include "text/stored_path.h"
#include "text/ui/qt_text.h"

namespace corvinel::editor::ui {

namespace {

// The page the edit pane shows between bodies, and the one prepare() navigates to while nothing is
// loaded.
const QUrl kBlankPage(QStringLiteral("about:blank"));

// Pane text arrives as QString and goes through UTF-8 to paneTextToSjis, giving the Shift_JIS
// bytes that every body in this class is handled as.
std::string toSjisMarkup(const QString& text) {
    return paneTextToSjis(text.toUtf8().toStdString());
}

// Runs text through text::appendLines into a fresh string; used both into and out of the source
// pane, so the two directions get the same line handling.
std::string asLines(std::string_view text) {
    std::string lines;
    text::appendLines(lines, text);
    return lines;
}

// A local path as a file URL, the form in which both browsers are sent to temporary pages.
QUrl fileUrl(const std::filesystem::path& file) {
    return QUrl::fromLocalFile(text::ui::fromPath(file));
}

}  // namespace

// The tabs are added in the order of the Tab enum, which matters because currentIndex() is
// compared with EditTab, SourceTab and PreviewTab and cast to core::EditorTab.
EditorWorkspace::EditorWorkspace(core::Project& project, const core::AppSettings& settings,
                                 QWidget& panel)
    : QTabWidget(&panel), m_project(project), m_settings(settings), m_panel(panel) {
    setObjectName(QStringLiteral("EditorTabs"));
    setAccessibleName(QStringLiteral("エディタタブ"));

    m_editBrowser = new WebBrowser(this);
    m_editBrowser->setObjectName(QStringLiteral("EditBrowser"));
    m_editBrowser->setAccessibleName(QStringLiteral("編集"));
    m_source = new SourcePane(this);
    m_preview = new WebBrowser(this);
    m_preview->setObjectName(QStringLiteral("PreViewBrowser"));
    m_preview->setAccessibleName(QStringLiteral("プレビュー"));
    m_preview->setCustomPopupNone(true);  // read only: no menu at all
    addTab(m_editBrowser, QStringLiteral("編集"));
    addTab(m_source, QStringLiteral("ソース"));
    addTab(m_preview, QStringLiteral("プレビュー"));

    // currentChanged gives only the new index, so onTabChanged pairs it with m_lastTab to know
    // which pane to read from.
    connect(this, &QTabWidget::currentChanged, this, &EditorWorkspace::onTabChanged);
    // Every page in m_tempFiles, preview pages and the page just loaded included, is deleted each
    // time the edit pane finishes a document.
    connect(m_editBrowser, &WebBrowser::documentComplete, this,
            [this] { m_tempFiles.deleteAll(); });
    connect(m_editBrowser, &WebBrowser::commandStatesChanged, this,
            &EditorWorkspace::commandInputsChanged);
    // Typing in the source pane marks the project modified; changes in the edit pane are caught by
    // the application-wide event filter instead.
    connect(m_source, &SourcePane::userChanged, this, [this] { m_project.setModified(true); });
    // A key or a click anywhere inside the edit pane's page counts as a change.
    qApp->installEventFilter(this);
}

void EditorWorkspace::prepare() {
    // Skipped while busy or while a node is being edited, since navigating would replace the
    // loaded body with the blank page.
    if (!m_busy && m_project.editingNode() == nullptr) {
        m_editBrowser->navigate(kBlankPage);
    }
}

void EditorWorkspace::openNode(core::TreeNode* node) {
    // The workspace stays disabled and m_busy stays raised for the whole call; the scope guard
    // re-enables it on every return, early ones and caught failures included.
    setEnabled(false);
    const QScopedValueRollback busy(m_busy, true);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    if (node == nullptr) {
        return;
    }
    try {
        // The edit tab is brought forward before storing, so storeBody reads the edit pane instead
        // of treating the preview like the source tab; leaving the preview copies nothing between
        // panes.
        if (currentIndex() == PreviewTab) {
            activateTab(EditTab);
        }
        // The outgoing body is stored while the panes still hold it; if this throws, the new node
        // is never touched.
        m_project.storeEditingBody(bodyStore());
        const core::TTopicItem& item = node->item();
        // Only topics and items with BookEdit set get a body loaded.
        if (!item.isTopic() && !item.BookEdit) {
            m_panel.hide();  // the previous node stays the editing one
            return;
        }
        // The source tab is made current before the edit tab is hidden, so the hidden tab is never
        // the current one; that switch copies the old edit body into the source pane, which
        // loadNode then overwrites.
        if (item.NoWYSIWYG) {
            activateTab(SourceTab);
            setTabVisible(EditTab, false);
        } else {
            setTabVisible(EditTab, true);
        }
        m_panel.show();
        // Drops the previous document and turns design mode on before loadNode navigates, and only
        // when the edit tab can be used.
        if (isTabVisible(EditTab)) {
            showBlankDesignPage();
        }
        // Cleared while loading, so a failure in loadNode leaves no node named as editing while
        // the panes hold someone else's text.
        m_project.setEditingNode(nullptr);
        m_untouched.clear();
        loadNode(*node);
    } catch (const std::runtime_error& error) {
        reportFailure(error);
    }
}

// m_untouched gets the stored bytes first and then what the active pane shows after loading; the
// inactive editable pane is filled only by the next tab switch.
void EditorWorkspace::loadNode(core::TreeNode& node) {
    const core::TTopicItem& item = node.item();
    m_untouched.open(item.Body.bytes());
    if (currentIndex() == EditTab) {
        loadEditPage(item.Body.bytes());
    } else {
        setSourceBody(item.Body.bytes());
        m_untouched.paneLoaded(EditPane::Source, sourceBody());
    }
    emit editingPageChanged(text::ui::fromSjis(pages::pageNameOf(item.FileName)));
    // Set last, after every load step has passed, so the project names the node only once its body
    // is on screen.
    m_project.setEditingNode(&node);
}

// Reads the edit pane on the edit tab and the source pane on the other two, which hold the current
// body there; an engine failure becomes a FileError naming the node's file, so a save reports it
// like any file error.
void EditorWorkspace::storeBody(core::TTopicItem& editingItem) {
    try {
        const EditPane pane = currentIndex() == EditTab ? EditPane::Edit : EditPane::Source;
        const std::string body = pane == EditPane::Edit ? editBody() : sourceBody();
        m_untouched.paneRead(pane, body);
        editingItem.Body = text::SjisText(m_untouched.body().value_or(body));
    } catch (const BrowserError& error) {
        // Saving without the text on screen would lose it silently.
        throw text::FileError(text::resolveStoredName(m_project.folder(), editingItem.FileName),
                              std::string("編集中の本文を取り出せません: ") + error.what());
    }
}

void EditorWorkspace::reset() {
    // Leaves the panes' contents as they are; with no editing node, prepare() may navigate the
    // edit pane to the blank page again.
    m_panel.hide();
    activateTab(EditTab);
    m_project.setEditingNode(nullptr);
    m_untouched.clear();
}

void EditorWorkspace::onTabChanged(int tab) {
    // Nothing is copied between panes unless the project file exists as a regular file, and
    // m_lastTab then stays unchanged as well.
    if (!projectFileExists()) {
        return;
    }
    const QScopedValueRollback busy(m_busy, true);
    try {
        switchTabs(m_lastTab, tab);
        // Advanced only after switchTabs succeeds, so after a failure the next change reads from
        // the tab last left successfully.
        m_lastTab = tab;
    } catch (const std::runtime_error& error) {
        reportFailure(error);
    }
}

// Edit to preview copies the edit body into the source pane, then composes the preview from it;
// source to edit reloads the edit pane from the source text; leaving the preview copies nothing,
// since both panes already hold the body.
void EditorWorkspace::switchTabs(int from, int to) {
    if (from == EditTab) {
        const std::string body = editBody();
        m_untouched.paneRead(EditPane::Edit, body);
        setSourceBody(body);
        m_untouched.paneLoaded(EditPane::Source, sourceBody());
    } else if (from == SourceTab) {
        const std::string body = sourceBody();
        m_untouched.paneRead(EditPane::Source, body);
        showBlankDesignPage();
        loadEditPage(body);
    }
    // Leaving either editable tab has put the current body into the source pane.
    if (to == PreviewTab && from != PreviewTab) {
        showPreview();
    }
}

void EditorWorkspace::showBlankDesignPage() {
    // Design mode is off while the blank page loads, so the blank page itself never becomes
    // editable.
    m_editBrowser->setDesignMode(false);
    navigateEditPane(kBlankPage);
    // Kept by the pane for the page loaded next.
    m_editBrowser->setDesignMode(true);
}

// Wraps the body with editSkeletonPage, writes it under the project folder and waits for it to
// load; the edit pane's reading is recorded only while m_untouched still holds stored bytes.
void EditorWorkspace::loadEditPage(const std::string& body) {
    const std::filesystem::path page =
        createTempPage(m_project.folder(), core::userCacheFolder(), editSkeletonPage(body));
    // Listed before loading, so a page that fails to load is still deleted.
    m_tempFiles.add(page);
    navigateEditPane(fileUrl(page));
    if (m_untouched.body()) {
        m_untouched.paneLoaded(EditPane::Edit, editBody());
    }
}

// Composed from the source pane's text, with today's long date and the theme's folder; with no
// editing node, both node and item reach PageSubject as null.
void EditorWorkspace::showPreview() {
    const core::TreeNode* node = m_project.editingNode();
    const core::TTopicItem* item = node != nullptr ? &node->item() : nullptr;
    const pages::TemplateValues values(m_project.settings(), pages::systemLongDate());
    const pages::PageSubject subject =
        pages::PageSubject::of(m_project.tree(), node, item, m_settings.CheckNBHeader);
    const std::string page =
        previewPage(pages::plainSubfolder(m_project.folder(), m_project.settings().Theme),
                    sourceBody(), values, subject);
    const std::filesystem::path file =
        createTempPage(m_project.folder(), core::userCacheFolder(), page);
    m_tempFiles.add(file);
    m_preview->navigate(fileUrl(file));
}

// Blocks until the engine reports ready, so callers may read bodyHtml right after; a load that
// does not finish becomes a BrowserError naming the URL.
void EditorWorkspace::navigateEditPane(const QUrl& url) {
    m_editBrowser->navigate(url);
    if (!m_editBrowser->waitUntilReady()) {
        throw BrowserError("the edit pane did not finish loading " + url.toString().toStdString());
    }
}

// Empty, not an error, when the engine has no document.
std::string EditorWorkspace::editBody() {
    return m_editBrowser->hasDocument() ? editPaneBody(toSjisMarkup(m_editBrowser->bodyHtml()))
                                        : std::string();
}

// Trailing blanks are removed, so a body that only gained blank lines at the end reads the same as
// before.
std::string EditorWorkspace::sourceBody() const {
    return withoutTrailingBlanks(asLines(toSjisMarkup(m_source->text())));
}

void EditorWorkspace::setSourceBody(const std::string& body) {
    m_source->setWholeText(text::ui::fromSjis(asLines(body)));
}

bool EditorWorkspace::projectFileExists() const {
    // The error_code overload gives false for a missing or unreadable path instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(m_project.file(), error);
}

void EditorWorkspace::activateTab(Tab tab) {
    // The program may activate the hidden edit tab; it shows while active.
    setTabVisible(tab, true);
    setCurrentIndex(tab);
}

// Does nothing on the preview tab; only engine failures are caught, and they are reported through
// failed().
void EditorWorkspace::runEditCommand(EditCommand command) {
    try {
        if (currentIndex() == EditTab) {
            m_editBrowser->runCommand(command);
        } else if (currentIndex() == SourceTab) {
            runSourceCommand(command);
        }
    } catch (const BrowserError& error) {
        reportFailure(error);
    }
}

// Each EditCommand maps to the matching SourcePane call; the source pane runs them directly, with
// no engine in between.
void EditorWorkspace::runSourceCommand(EditCommand command) {
    switch (command) {
        case EditCommand::Undo:
            m_source->undo();
            break;
        case EditCommand::Redo:
            m_source->redo();
            break;
        case EditCommand::Cut:
            m_source->cut();
            break;
        case EditCommand::Copy:
            m_source->copy();
            break;
        case EditCommand::Paste:
            m_source->paste();
            break;
        case EditCommand::Delete:
            m_source->deleteSelection();
            break;
        case EditCommand::SelectAll:
            m_source->selectAll();
            break;
    }
}

// panelVisible, activeTab and the document flag are always filled; the can-flags keep their
// default values while the panel is hidden, on the preview tab, while busy, or before the edit
// page is interactive.
core::EditorCommandInputs EditorWorkspace::commandInputs() {
    core::EditorCommandInputs inputs;
    inputs.panelVisible = !m_panel.isHidden();
    inputs.activeTab = static_cast<core::EditorTab>(currentIndex());
    inputs.editBrowserHasDocument = m_editBrowser->hasDocument();
    if (!inputs.panelVisible) {
        return inputs;
    }
    if (currentIndex() == SourceTab) {
        inputs.canUndo = m_source->isUndoAvailable();
        inputs.canRedo = m_source->isRedoAvailable();
        // On the source tab, copy, cut, delete and select all keep their defaults; only undo, redo
        // and paste are taken from the pane.
        inputs.canPaste = m_source->canPaste();
    } else if (currentIndex() == EditTab && !m_busy && inputs.editBrowserHasDocument &&
               m_editBrowser->readyState() >= ReadyState::Interactive) {
        // The page's last answer: waiting here would run other updates inside this one.
        const EditCommandStates& states = m_editBrowser->commandStates();
        inputs.canUndo = states.undo;
        inputs.canRedo = states.redo;
        inputs.canCopy = states.copy;
        inputs.canCut = states.cut;
        inputs.canPaste = states.paste;
        inputs.canDelete = states.deleteSelection;
        inputs.canSelectAll = states.selectAll;
        // Asks the page again for the next call; its answer arrives through commandStatesChanged,
        // which is forwarded as commandInputsChanged.
        m_editBrowser->refreshCommandStates();
    }
    return inputs;
}

// One menu is shared, so both editable panes offer the same items.
void EditorWorkspace::setEditPopup(QMenu* menu) {
    m_editBrowser->setCustomPopup(menu);
    m_source->setPopup(menu);
}

bool EditorWorkspace::eventFilter(QObject* watched, QEvent* event) {
    // The engine's page takes keys through an item inside its view, so ask
    // where the keyboard focus is rather than who is told.
    if (event->type() == QEvent::ShortcutOverride && isInsidePane(QApplication::focusWidget()) &&
        isWindowCommandKey(static_cast<const QKeyEvent&>(*event))) {
        // The panes' own key maps (Ctrl+L cuts a line in the source editor,
        // Ctrl+I is italic in the engine) must not take the window commands' keys.
        event->ignore();
        // Returning true keeps the pane from seeing the override, and the ignored event leaves the
        // key to Qt's shortcut map, which fires the window's action.
        return true;
    }
    // Only key presses and left-button presses count; a click or key on the edit browser or any of
    // its children marks the project modified even if nothing changes.
    const bool press = event->type() == QEvent::KeyPress ||
                       (event->type() == QEvent::MouseButtonPress &&
                        static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton);
    if (press && watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (widget == m_editBrowser || m_editBrowser->isAncestorOf(widget)) {
            m_project.setModified(true);
        }
    }
    // Apart from the shortcut override, nothing is consumed here, so the panes still get every
    // press.
    return QTabWidget::eventFilter(watched, event);
}

bool EditorWorkspace::isInsidePane(const QWidget* widget) const {
    // With no focus widget, no pane has the keyboard.
    if (widget == nullptr) {
        return false;
    }
    return widget == m_source || m_source->isAncestorOf(widget) || widget == m_editBrowser ||
           m_editBrowser->isAncestorOf(widget);
}

bool EditorWorkspace::isWindowCommandKey(const QKeyEvent& key) const {
    // Every shortcut of every enabled QAction under the top-level window is compared: Ctrl+L, for
    // example, is taken from the source editor only while an action bound to Ctrl+L is enabled.
    const QKeySequence pressed(key.keyCombination());
    const auto actions = window()->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&](const QAction* action) {
        return action->isEnabled() && action->shortcuts().contains(pressed);
    });
}

// The preview tab counts as the source pane here, as in storeBody.
std::string EditorWorkspace::currentBody() {
    return currentIndex() == EditTab ? editBody() : sourceBody();
}

void EditorWorkspace::replaceBody(const std::string& body) {
    // Busy for the whole replacement, so the idle update does not query the edit pane while it
    // reloads.
    const QScopedValueRollback busy(m_busy, true);
    const EditPane pane = currentIndex() == EditTab ? EditPane::Edit : EditPane::Source;
    // A body that came back changed is the user's: the stored bytes no longer count.
    m_untouched.paneRead(pane, body);
    if (pane == EditPane::Edit) {
        // Through the skeleton page, which names Shift_JIS for the engine.
        showBlankDesignPage();
        loadEditPage(body);
    } else {
        // The source pane takes the text directly, while the edit pane goes through a temporary
        // page as on any load.
        setSourceBody(body);
        if (m_untouched.body()) {
            m_untouched.paneLoaded(EditPane::Source, sourceBody());
        }
    }
}

// The exception text is read as UTF-8.
void EditorWorkspace::reportFailure(const std::exception& error) {
    emit failed(QString::fromUtf8(error.what()));
}

}  // namespace corvinel::editor::ui
