/*
 * Builds the main window and keeps it current. It lays out the content tree, output and editor
 * panes around the action registry, then gives each command group references to the project,
 * settings, prompts and those widgets. The constructor's order matters: widgets must exist before
 * the command objects take them, and the gesture filter must exist before loadAppSettings
 * configures it. Enabled states are recomputed from a 250 ms timer, tree selection changes and
 * editor signals. Opening and closing a project go through one yes/no/cancel question and
 * saveProject, whose false result stops the step that asked; a ProjectLock is held beside the open
 * project.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/action_registry.h"
#include "app/capture_commands.h"
#include "app/compile_commands.h"
#include "app/content_tree_view.h"
#include "app/custom_tag_commands.h"
#include "app/dialog_commands.h"
#include "app/edit_status_bar.h"
#include "app/editor_commands.h"
#include "app/frame_menus.h"
#include "app/gesture_filter.h"
#include "app/help_commands.h"
#include "app/import_check_commands.h"
#include "app/source_edit_commands.h"
#include "app/tag_commands.h"
#include "app/theme_commands.h"
#include "app/tree_commands.h"
#include "app/user_tool_commands.h"
#include "app/window_layout.h"
#include "core/command_states.h"
#include "core/start_arguments.h"
#include "core/tree_moves.h"
#include "core/ui/content_tree_model.h"
#include "core/ui/off_the_loop.h"
#include "core/ui/user_prompts.h"
#include "help/ui/help_viewers.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/ini_file.h"
#include "text/sjis.h"
#include "text/ui/qt_text.h"

namespace corvinel::app {

namespace {

// Asked by openProject when another project is about to replace an open one; Yes saves the open
// one first.
const QString kOpenQuestion =
    QStringLiteral("現在プロジェクトが開かれています。\nこのプロジェクトを保存しますか？\n");
// Asked by closeEvent only when the open project is modified and the NoCloseInfo setting is off.
const QString kCloseQuestion = QStringLiteral(
    "Corvinelを終了しようとしています。\n"
    "現在開いているプロジェクトおよびトピックを上書き保存しますか？\n");

using text::ui::fromSjis;

bool isExistingFile(const std::filesystem::path& file) {
    // The error_code overload keeps a missing or unreadable path from throwing: any error counts
    // as not a file, so an empty path gives false.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// Also when named through a link: the lock held for it is kept.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    // equivalent with an error code returns false rather than throwing when a path does not exist,
    // so the plain comparison comes first and still matches a path to itself when the file is
    // gone.
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

QDockWidget* makeDock(const char* objectName, const QString& caption, QWidget* content,
                      QWidget* parent) {
    // Qt's saveState and restoreState match docks by object name; the accessible name repeats the
    // caption.
    auto* dock = new QDockWidget(caption, parent);
    dock->setObjectName(QString::fromLatin1(objectName));
    dock->setAccessibleName(caption);
    dock->setWidget(content);
    return dock;
}

}  // namespace

MainWindow::MainWindow(core::ProgramFolder programFolder,
                       std::unique_ptr<core::ui::UserPrompts> prompts)
    : m_programFolder(std::move(programFolder)), m_prompts(std::move(prompts)) {
    // A null prompts argument falls back to dialogs; the help viewers below take the prompts by
    // reference, so this has to come first.
    if (!m_prompts) {
        m_prompts = std::make_unique<core::ui::DialogPrompts>(*this);
    }
    // The help entry, found by every help command and help button.
    m_helpEntry = std::make_unique<help::ui::HelpViewers>(*m_prompts);
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(QStringLiteral("Corvinel"));
    // Created before buildFrame, because the menus, toolbars and popups are built from its
    // actions.
    m_registry = new ActionRegistry(*this);
    resize(1000, 700);
    // buildFrame has to run before connectCommands: the command objects take references to the
    // tree view, editor panel, status bar, output list and heading box that it creates.
    buildFrame();
    connectCommands();
    // Needs the status bar from buildFrame, and must exist before loadAppSettings below, which
    // calls its configure.
    m_gestures = new GestureFilter(*this, *m_registry, *m_statusBar,
                                   [this] { updateCommandStates(); });
    // From here on opened, closed and modifiedChanged are called as the project changes; the
    // subscription is held as a member.
    m_projectSubscription = m_project.subscribe(*this);

    // A settings file that cannot be read is reported and the settings keep their initial values,
    // which the Ges check below then reads.
    loadAppSettings();
    try {
        // A recent list that cannot be read is reported and m_recentProjects stays as constructed.
        m_recentProjects = core::RecentProjects::load(
            m_programFolder.readable(m_programFolder.recentProjectsFile()));
    } catch (const text::FileError& error) {
        showFileError(error);
    }
    try {
        // An unreadable layout file is reported, and the arrangement made in buildFrame stays.
        loadWindowLayout(*this, m_programFolder.readable(m_programFolder.toolbarLayoutFile()));
    } catch (const text::FileError& error) {
        showFileError(error);
    }
    // Turned on later, gestures wait for the next start.
    if (m_settings.Ges) {
        m_gestures->install();
    }

    // Qt has no idle event: a short timer stands in, so a project file that
    // vanishes still disables its commands.
    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(250);
    connect(m_idleTimer, &QTimer::timeout, this, &MainWindow::updateCommandStates);
    connect(m_contentTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::updateCommandStates);
    // The edit pane answers its states later than the update that asked.
    connect(m_editor, &EditorCommands::commandInputsChanged, this,
            &MainWindow::updateCommandStates);
    m_idleTimer->start();
    // One update right away, so the commands start in the right state before the first tick.
    updateCommandStates();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildFrame() {
    // Both recent-project menus are refilled each time they open, so they show the current list
    // and which of its files still exist.
    const FrameMenus menus = buildMenusAndToolbars(*this, *m_registry);
    for (QMenu* menu : {menus.recentProjects, menus.recentProjectsDropDown}) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillRecentProjects(*menu); });
    }

    auto* treePanel = new QWidget(this);
    treePanel->setObjectName(QStringLiteral("SpTBXDock2"));
    auto* treeLayout = new QVBoxLayout(treePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(buildTreeToolbar(*m_registry, treePanel));
    // The model shows the project's tree; a drop is handed to core::dropBranch with the project,
    // and the lambda returns the reference that call gives back.
    m_treeModel = std::make_unique<core::ui::ContentTreeModel>(m_project.tree());
    m_treeModel->setDropBranch([this](core::TreeNode & dragged, core::TreeNode & target) -> auto& {
        return core::dropBranch(m_project, dragged, target);
    });
    // The tree view gets its context popup built from the registry's actions.
    m_contentTree =
        new ContentTreeView(*m_treeModel, buildContentPopup(*m_registry, treePanel), treePanel);
    treeLayout->addWidget(m_contentTree);
    addDockWidget(Qt::LeftDockWidgetArea,
                  makeDock("TBXDockablePanel1", QStringLiteral("コンテンツ"), treePanel, this));

    m_outLog = new QListWidget(this);
    m_outLog->setObjectName(QStringLiteral("OutLogList"));
    m_outLog->setAccessibleName(QStringLiteral("アウトプット"));
    addDockWidget(Qt::BottomDockWidgetArea,
                  makeDock("TBXDockablePanel2", QStringLiteral("アウトプット"), m_outLog, this));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("SpTBXMultiDock2"));
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    m_editorPanel = new QWidget(central);
    m_editorPanel->setObjectName(QStringLiteral("EditorPanel"));
    m_editorPanel->setAccessibleName(QStringLiteral("エディタ"));
    auto* editorLayout = new QVBoxLayout(m_editorPanel);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    m_headingBox = buildEditorToolbars(*m_registry, *m_editorPanel);
    m_editorPanel->hide();  // until a node opens; the editor's tabs come with it
    centralLayout->addWidget(m_editorPanel);
    setCentralWidget(central);

    m_statusBar = new EditStatusBar(this);
    setStatusBar(m_statusBar);
}

void MainWindow::connectCommands() {
    using enum core::CommandId;
    // Only the project commands are handled here; every other command group below registers its
    // own handlers with the registry.
    m_registry->handle(aacOpenProject, *this, [this] { chooseAndOpenProject(); });
    m_registry->handle(aacSaveProject, *this, [this] { saveProject(); });
    m_registry->handle(aacExit, *this, [this] { close(); });
    // An edit request from the tree triggers the Edit Topic action, so that action's handler and
    // enabled state decide what happens.
    connect(m_contentTree, &ContentTreeView::editRequested, &m_registry->action(aaEditTopic),
            &QAction::trigger);
    // Kept as a member because updateCommandStates reads it; it has to be made before
    // TreeCommands, TagCommands and the later groups, which take it by reference.
    m_editor = new EditorCommands(*m_registry, m_project, m_settings, *m_contentTree,
                                  *m_editorPanel, *m_statusBar, *m_prompts, this);
    new TreeCommands(*m_registry, m_project, *m_contentTree, *m_editor, *m_prompts, this);
    // The build saves through saveProject, so a failed save, or one skipped while other writing
    // runs, comes back to it as false.
    new CompileCommands(
        *m_registry, m_project, m_settings, m_programFolder, *m_prompts, *m_outLog,
        [this] { return saveProject(); }, this);
    connectHelpCommands(*m_registry, *this, m_programFolder);
    // DialogCommands calls loadAppSettings back to apply the settings again.
    new DialogCommands(
        *m_registry, m_project, *m_contentTree, m_programFolder, *m_prompts,
        [this] { loadAppSettings(); }, *this);
    // Theme and import commands open a project through openProject, so the save question and the
    // lock apply to them as well.
    new ThemeCommands(
        *m_registry, m_project, m_programFolder, *m_prompts,
        [this](const std::filesystem::path& file) { openProject(file); }, *this);
    // Kept as a member: updateCommandStates asks it whether the find dialog exists.
    m_tags = new TagCommands(*m_registry, m_project, *m_editor, *m_headingBox, m_programFolder,
                             *m_prompts, *this);
    new ImportCheckCommands(*m_registry, *this, m_project, *m_contentTree, *m_editor, *m_outLog,
                            m_programFolder, *m_prompts,
                            [this](const auto& file) { openProject(file); });
    new UserToolCommands(*m_registry, m_programFolder, *m_prompts, *this);
    new CustomTagCommands(*m_registry, m_project, *m_editor, m_programFolder, *m_prompts, *this);
    new SourceEditCommands(*m_registry, m_project, *m_editor, m_settings, m_programFolder,
                           *m_prompts, *m_outLog, *this);
    new CaptureCommands(*m_registry, *this, m_settings, m_project, m_programFolder, *m_prompts);
}

void MainWindow::loadAppSettings() {
    try {
        // One try covers reading and applying: a file error returns early and leaves toolbars,
        // docking and style as they were, but any step that finished before the failure stays
        // applied.
        const text::IniFile file =
            text::IniFile::load(m_programFolder.readable(m_programFolder.settingFile()));
        m_settings = core::readAppSettings(file);
        m_registry->applyHotKeys(file);
        m_gestures->configure(m_settings, file);
    } catch (const text::FileError& error) {
        showFileError(error);
        return;
    }
    // Covers every QToolBar child of the window, the editor panel's toolbars included.
    for (QToolBar* toolbar : findChildren<QToolBar*>()) {
        toolbar->setMovable(!m_settings.FixToolbar);
    }
    // Qt always drags toolbars and panels live; what it can make smooth is
    // their docking, which follows the dragging setting when unset.
    setAnimated(m_settings.SmoothDock.value_or(m_settings.SmoothDrag.value_or(isAnimated())));
    // The looks are Qt's styles; a name no style has ("OfficeXP") leaves Qt's choice.
    if (QStyle* style = QStyleFactory::create(QString::fromStdString(m_settings.TBXTheme))) {
        // Set for the whole application, so dialogs opened later take the style too.
        QApplication::setStyle(style);
    }
}

void MainWindow::openAfterShown(std::vector<std::string> arguments) {
    // Stored because the timer's handler reads them only later.
    m_arguments = std::move(arguments);
    m_commandLineTimer = new QTimer(this);
    m_commandLineTimer->setObjectName(QStringLiteral("KanrenTimer"));
    m_commandLineTimer->setSingleShot(true);
    // A 1 ms single shot runs the open from the event loop after the caller has shown the window,
    // not inside the call.
    m_commandLineTimer->setInterval(1);
    connect(m_commandLineTimer, &QTimer::timeout, this, [this] {
        // projectArgument picks the project file from the arguments; with none, nothing opens.
        if (const auto file = core::projectArgument(m_arguments)) {
            openProject(*file);
        }
    });
    m_commandLineTimer->start();
}

void MainWindow::openProject(const std::filesystem::path& projectFile) {
    // A project another Corvinel has open is not opened at all, and the one
    // open here stays as it is.
    std::optional<core::ProjectLock> lock;
    // The absolute path is what gets locked and compared with the project's file, so a relative
    // argument still matches.
    const std::filesystem::path absoluteFile = std::filesystem::absolute(projectFile);
    // A new lock is taken unless this window already holds one for the same file; reopening that
    // project keeps the held lock and leaves lock empty.
    if (!m_projectLock || !isSameFile(m_project.file(), absoluteFile)) {
        try {
            lock = core::ProjectLock::take(absoluteFile);
        } catch (const text::FileError& error) {
            showFileError(error);
            return;
        }
    }
    // The question comes after the lock, so a project that cannot be locked never asks; on Cancel
    // or a failed save, the lock just taken goes away with the local optional.
    if (m_project.isOpen()) {
        switch (m_prompts->askYesNoCancel(kOpenQuestion)) {
            case core::ui::Answer::Cancel:
                return;
            case core::ui::Answer::Yes:
                // A failed save keeps the project open, with what was typed.
                if (!saveProject()) {
                    return;
                }
                break;
            case core::ui::Answer::No:
                break;
        }
    }
    // Past the question the open goes ahead: the editor is reset even if the open below then
    // fails.
    m_editor->reset();

    // A list that cannot be written does not keep the project from opening.
    if (const auto warning = core::rememberRecentProject(
            m_recentProjects, m_programFolder.recentProjectsFile(), projectFile)) {
        m_prompts->showError(QString::fromStdString(*warning));
    }
    // A failed open is reported, but the steps below still run, so caption, tree and commands show
    // whatever state the project is now in.
    try {
        m_project.open(projectFile);
    } catch (const text::FileError& error) {
        showFileError(error);
    }
    // The new lock replaces the held one only when the project now names this file. Example: with
    // A open and locked, opening B stores B's lock if B opened; after a failed open, A's lock
    // stays.
    if (lock && m_project.file() == absoluteFile) {
        m_projectLock = std::move(lock);
    }
    showProjectCaption();
    m_contentTree->showOpenedProject();
    updateCommandStates();
}

void MainWindow::chooseAndOpenProject() {
    // A cancelled file dialog gives no value, and nothing opens.
    if (const auto file = m_prompts->chooseProjectFile()) {
        openProject(text::ui::toPath(*file));
    }
}

void MainWindow::fillRecentProjects(QMenu& menu) {
    menu.clear();
    // Entries are built from the stored Shift-JIS paths, tested with sjisFileExists; captions and
    // paths are converted from Shift-JIS for display.
    for (const core::RecentProjectEntry& entry :
         core::recentProjectEntries(m_recentProjects.paths(), core::sjisFileExists)) {
        QAction* item = menu.addAction(fromSjis(entry.caption));
        const QString path = fromSjis(entry.path);
        item->setToolTip(path);
        item->setStatusTip(path);
        // The Shift-JIS path is captured by value and tested again on the click, since the file
        // can vanish after the menu was filled; a missing file does nothing.
        connect(item, &QAction::triggered, this, [this, sjisPath = entry.path] {
            if (core::sjisFileExists(sjisPath)) {
                openProject(text::sjisToUtf8(sjisPath));
            }
        });
    }
}

bool MainWindow::saveProject() {
    // Returns false with no message, which makes openProject, closeEvent and the build stop just
    // as after a failed save.
    if (core::ui::waitingOffTheLoop()) {
        return false;  // a save or a build's writing is under way; it goes on
    }
    // A project file that vanished is reported, not passed over: closing
    // after a save that did nothing would lose what was typed.
    try {
        // madeAnew lists what the save had to create afresh; a non-empty list is shown as a
        // warning, but the save still counts as done.
        const auto madeAnew = core::ui::saveOffTheLoop(m_project, m_editor->bodyStore());
        if (!madeAnew.empty()) {
            m_prompts->showWarning(QString::fromStdString(core::madeAnewNotice(madeAnew)));
        }
    } catch (const text::FileError& error) {
        showFileError(error);
        return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A save or a build's writing runs on a copy; the window waits for it.
    if (core::ui::waitingOffTheLoop()) {
        event->ignore();
        return;
    }
    // The question is skipped when NoCloseInfo is set or nothing changed, and the project then
    // closes unsaved. Example: a modified project with NoCloseInfo false asks; with NoCloseInfo
    // true it closes without saving.
    if (!m_settings.NoCloseInfo && m_project.isOpen() && m_project.modified()) {
        switch (m_prompts->askYesNoCancel(kCloseQuestion)) {
            case core::ui::Answer::Cancel:
                event->ignore();
                return;
            case core::ui::Answer::Yes:
                // A failed save keeps the program running: closing would lose the changes.
                if (!saveProject()) {
                    event->ignore();
                    return;
                }
                break;
            case core::ui::Answer::No:
                break;
        }
    }
    // The project closes before its lock is released, then the layout is written and the help
    // viewers closed; none of these steps can stop the close.
    m_project.close();
    m_projectLock.reset();
    writeWindowLayout();
    m_helpEntry->closeAll();
    event->accept();
}

void MainWindow::writeWindowLayout() {
    // A layout that cannot be written must not keep the program open.
    try {
        // The settings folder is created first, so the layout can be written when the folder does
        // not exist yet.
        text::createFolders(m_programFolder.settingsFolder());
        app::saveWindowLayout(*this, m_programFolder.writable(m_programFolder.toolbarLayoutFile()));
    } catch (const text::FileError& error) {
        showFileError(error);
    }
}

QMenu* MainWindow::createPopupMenu() {
    return toolbarAndPanelMenu(*this);
}

void MainWindow::updateCommandStates() {
    // Each update gathers facts into one inputs record and lets core::commandStates decide every
    // action's enabled state.
    core::CommandStateInputs inputs;
    inputs.projectFileExists = isExistingFile(m_project.file());
    if (inputs.projectFileExists) {
        const compile::RunContext run = runContextOf(m_project, m_settings);
        // Running the built output counts only for help types from kHtmlHelp1 to kWebHelp; outside
        // that range, or with no project file, runOutputPresent keeps its default.
        if (run.helpType >= core::kHtmlHelp1 && run.helpType <= core::kWebHelp) {
            inputs.runOutputPresent = compile::runEnabled(run);
        }
    }
    // The run action's current state is fed back in, so the next result can depend on it.
    inputs.runEnabledNow = m_registry->action(core::CommandId::aacRun).isEnabled();
    inputs.nodeSelected = m_contentTree->selectedNode() != nullptr;
    inputs.editor = m_editor->commandInputs();
    // The find dialog belongs to TagCommands, not the editor, so this field is set over what the
    // editor gave.
    inputs.editor.findDialogExists = m_tags->findDialogExists();
    const core::IdleStates states = core::commandStates(inputs);
    for (const core::CommandState& state : states.commands) {
        m_registry->setEnabled(state.id, state.enabled);
    }
    // When commandStates leaves the heading box unset, its enabled state is not touched.
    if (states.headingBox) {
        m_headingBox->setEnabled(*states.headingBox);
    }
    // The modified mark is refreshed on every update as well as by modifiedChanged.
    m_statusBar->setModified(m_project.modified());
}

void MainWindow::showFileError(const text::FileError& error) {
    m_prompts->showFailure(error);
}

void MainWindow::showProjectCaption() {
    // The title comes from the project settings in Shift-JIS; with no project open, the program
    // name comes back.
    setWindowTitle(m_project.isOpen() ? fromSjis(m_project.settings().Title)
                                      : QStringLiteral("Corvinel"));
}

// Called by the project when it opens: the caption is updated and the editor is asked to prepare.
void MainWindow::opened() {
    showProjectCaption();
    m_editor->prepareWhenIdle();
}

// The editor is reset whenever the project closes, the close in closeEvent included.
void MainWindow::closed() {
    m_editor->reset();
}

void MainWindow::modifiedChanged(bool modified) {
    m_statusBar->setModified(modified);
}

}  // namespace corvinel::app
