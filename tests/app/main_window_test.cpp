/*
 * Tests the main window end to end over a temporary program folder: opening projects from the
 * command line, menus or the recent list, command enabling and shortcuts, toolbar and panel layout
 * kept in tbpos.ini, closing and saving prompts, tree moves and drops, topic editing and deletion,
 * compiling, export and import, the project check, and help. Each window gets a ScriptedPrompts
 * through makeWindow; tests fill its queued answers before a command and read the questions,
 * errors and messages it recorded afterwards. Whole trees are compared as one outline string built
 * by outline(). OpenedUrls captures what the desktop would open, and DesktopApplications hides
 * this machine's installed applications.
 */
#include <Qsci/qsciscintilla.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/help_commands.h"
#include "app/main_window.h"
#include "app/qt_words.h"
#include "core/commands.h"
#include "core/project.h"
#include "core/topic_file.h"
#include "core/ui/content_tree_model.h"
#include "core/ui/shortcut_keys.h"
#include "editor/ui/web_browser.h"
#include "support/scripted_prompts.h"
#include "text/sjis.h"

using corvinel::app::ContentTreeView;
using corvinel::app::MainWindow;
using corvinel::core::ui::Answer;
namespace core = corvinel::core;
namespace fs = std::filesystem;

namespace {

using corvinel::testing::ScriptedPrompts;

// Takes the URLs the desktop would open.
class OpenedUrls final : public QObject {
    Q_OBJECT

  public:
    // Registers itself as the handler of each scheme, so QDesktopServices::openUrl calls open()
    // here instead of launching anything.
    explicit OpenedUrls(const QStringList& schemes) : m_schemes(schemes) {
        for (const QString& scheme : m_schemes) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    // Unregistering puts the desktop's own opener back once this goes out of scope.
    ~OpenedUrls() override {
        for (const QString& scheme : m_schemes) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    // Every URL handed over, in call order.
    QList<QUrl> urls;

  public slots:
    // Must stay a slot named open: setUrlHandler calls it by that name.
    void open(const QUrl& url) { urls << url; }

  private:
    QStringList m_schemes;
};

// The help viewer's windows on screen.
QList<QWidget*> helpViewers() {
    // Only visible top-level widgets named HelpViewer count, so a closed viewer drops out of the
    // list.
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("HelpViewer") && widget->isVisible()) {
            shown << widget;
        }
    }
    return shown;
}

// The desktop's applications for xdg-mime, in a folder of their own while
// this lives, so what this machine has installed does not count.
class DesktopApplications final {
  public:
    // Each XDG variable's previous value is saved, then pointed at a subfolder of folder, so
    // lookups see only the entries add() writes while this object lives.
    explicit DesktopApplications(const fs::path& folder) : m_folder(folder) {
        for (const char* name :
             {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            m_saved.emplace_back(name, qgetenv(name));
            qputenv(name, QByteArray::fromStdString((folder / name).string()));
        }
        fs::create_directories(applications());
    }
    ~DesktopApplications() {
        for (const auto& [name, value] : m_saved) {
            // A null saved value means the variable was unset before, so it is unset again rather
            // than set to an empty string.
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        }
    }
    // A minimal desktop entry claiming mimeType; its Exec runs a command that does nothing.
    void add(const std::string& entry, const std::string& mimeType) const {
        std::ofstream(applications() / entry)
            << "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=" << mimeType
            << ";\n";
    }
    void remove(const std::string& entry) const { fs::remove(applications() / entry); }

  private:
    fs::path applications() const { return m_folder / "XDG_DATA_HOME" / "applications"; }

    fs::path m_folder;
    // Variable names with their values before the constructor changed them.
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

// The full question asked before deleting; compared whole with what the prompts recorded.
const QString kDeleteQuestion = QStringLiteral(
    "削除を実行すると、サブノードも含めすべて削除されます。\n"
    "リンクしているトピックファイルも削除します。\n"
    "削除を行うと自動的に上書き保存され、ファイルも消えるためやり直しができません。\n"
    "\n"
    "削除を実行してよろしいですか？\n");

QString utf8(std::string_view sjis) {
    return QString::fromStdString(corvinel::text::sjisToUtf8(sjis));
}

// The tree as titles, each header's children in brackets: "A[B,C],D".
QString outline(const core::TreeNode* parent, const core::ContentTree& tree) {
    // A null parent lists the roots. Nodes without children get no brackets, so an empty header
    // prints like a topic.
    QStringList parts;
    for (std::size_t row = 0; row < tree.siblingCount(parent); ++row) {
        const core::TreeNode* node = tree.sibling(parent, row);
        QString part = utf8(node->text());
        if (node->hasChildren()) {
            part += QLatin1Char('[') + outline(node, tree) + QLatin1Char(']');
        }
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

QString outline(const core::ContentTree& tree) {
    return outline(nullptr, tree);
}

// Visits every node and keeps the last match, so with duplicate titles the one visited last wins;
// no match ends the run with qFatal.
core::TreeNode* nodeTitled(const core::ContentTree& tree, const QString& title) {
    core::TreeNode* found = nullptr;
    tree.forEach([&](core::TreeNode& node) {
        if (utf8(node.text()) == title) {
            found = &node;
        }
    });
    if (found == nullptr) {
        qFatal("no node titled %s", qPrintable(title));
    }
    return found;
}

// The sample's tree as outline() renders it; tests compare against it to show the tree is
// unchanged.
const QString kSampleOutline = QStringLiteral(
    "はじめに[Corvinel について,インストール],"
    "使い方[基本操作[プロジェクトを作る,ソフトの表示],コンパイル: HTML Help と Web ヘルプ],"
    "索引とキーワード");

// Asked before another project replaces an open one.
const QString kOpenQuestion =
    QStringLiteral("現在プロジェクトが開かれています。\nこのプロジェクトを保存しますか？\n");
// Asked when closing with unsaved changes.
const QString kCloseQuestion = QStringLiteral(
    "Corvinelを終了しようとしています。\n"
    "現在開いているプロジェクトおよびトピックを上書き保存しますか？\n");

// Parent folders are created first; binary mode keeps CRLF line ends exactly as given.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Drags a docked toolbar by its handle off the frame to global, as a mouse
// would: across its line first, so it comes loose rather than sliding along.
void dragToolbarOut(QToolBar& toolbar, QPoint global) {
    // The style is asked where a movable horizontal toolbar draws its handle, and the drag starts
    // there.
    QStyleOptionToolBar option;
    option.initFrom(&toolbar);
    option.features = QStyleOptionToolBar::Movable;
    option.state |= QStyle::State_Horizontal;
    const QPoint handle =
        toolbar.style()->subElementRect(QStyle::SE_ToolBarHandle, &option, &toolbar).center();
    const auto send = [&toolbar](QEvent::Type type, QPoint local, QPoint at,
                                 Qt::MouseButtons buttons) {
        // Events are sent synchronously to the toolbar; the left button causes each one and
        // buttons holds the state after it.
        QMouseEvent event(type, local, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&toolbar, &event);
    };
    send(QEvent::MouseButtonPress, handle, toolbar.mapToGlobal(handle), Qt::LeftButton);
    // 80 pixels across the bar's line pull it out of its dock before the jump to the target point.
    const QPoint across = handle + QPoint(0, 80);
    send(QEvent::MouseMove, across, toolbar.mapToGlobal(across), Qt::LeftButton);
    send(QEvent::MouseMove, toolbar.mapFromGlobal(global), global, Qt::LeftButton);
    // The release carries no buttons, as after a real button-up.
    send(QEvent::MouseButtonRelease, toolbar.mapFromGlobal(global), global, Qt::NoButton);
}

}  // namespace

class MainWindowTest final : public QObject {
    Q_OBJECT

  private:
    // The program folder of the running test, replaced in init().
    std::unique_ptr<QTemporaryDir> m_folder;
    // Points into the prompts of the window made last by makeWindow; earlier windows keep their
    // own prompts.
    ScriptedPrompts* m_prompts = nullptr;

    fs::path programFolder() const { return fs::path(m_folder->path().toStdString()); }

    // A copy of the sample project under the program folder's Project/.
    fs::path copySample(const std::string& name) {
        // The name picks the folder so several copies can sit side by side; each returns its
        // Sample.cprj. fs::copy without an overwrite option throws if the same name is used twice
        // in one test.
        const fs::path target = programFolder() / "Project" / name;
        fs::create_directories(target);
        fs::copy(CORVINEL_SAMPLES "/Sample", target, fs::copy_options::recursive);
        return target / "Sample.cprj";
    }

    // m_prompts is moved to the new window's prompts, so answers queued afterwards reach only that
    // window.
    std::unique_ptr<MainWindow> makeWindow() {
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        return std::make_unique<MainWindow>(core::ProgramFolder(programFolder()),
                                            std::move(prompts));
    }

    // A failing QVERIFY here returns from this helper only; the caller continues.
    static void showActive(MainWindow& window) {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // A copy of the sample opened in a new, shown and active window; its
    // content tree, or none when the window did not become active.
    ContentTreeView* openSampleShown(std::unique_ptr<MainWindow>& window) {
        window = makeWindow();
        window->openProject(copySample("Sample"));
        window->show();
        window->activateWindow();
        // A null view tells the caller the window never became active; the tests check this before
        // using the view.
        return QTest::qWaitForWindowActive(window.get())
                   ? window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"))
                   : nullptr;
    }

  private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void aProjectOnTheCommandLineOpensAfterShowingWithItsTree() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Corvinel"));
        window->show();
        // The first argument is skipped and the project path is opened, but only from a timer
        // after showing, so the project is not open yet on the next line.
        window->openAfterShown({"x.txt", sample.string()});
        QVERIFY(!window->project().isOpen());  // only once the timer ran
        QTRY_VERIFY(window->project().isOpen());

        QCOMPARE(window->windowTitle(), QStringLiteral("Corvinel サンプルヘルプ"));
        auto* tree = window->findChild<QTreeView*>(QStringLiteral("ContentTree"));
        QVERIFY(tree);
        const QAbstractItemModel* model = tree->model();
        QCOMPARE(model->rowCount(), static_cast<int>(window->project().tree().rootCount()));
        QVERIFY(model->rowCount() > 0);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("はじめに"));
        QVERIFY(window->registry().action(core::CommandId::aacSaveProject).isEnabled());
        QVERIFY(window->registry().action(core::CommandId::aacCompile).isEnabled());
        // The tree takes the keyboard with its first node selected.
        auto* view = qobject_cast<ContentTreeView*>(tree);
        QVERIFY(view);
        QCOMPARE(view->selectedNode(), window->project().tree().firstRoot());
        QTRY_COMPARE(QApplication::focusWidget(), tree);
        QVERIFY(window->registry().action(core::CommandId::aaUp).isEnabled());
        // Opening adds the project to the recent list in Settings/ReOpen.db, one path per
        // CRLF-ended line.
        QCOMPARE(readFile(programFolder() / "Settings" / "ReOpen.db"), sample.string() + "\r\n");
        QVERIFY(m_prompts->errors.isEmpty());
    }

    void withoutAProjectItsCommandsAreDisabled() {
        auto window = makeWindow();
        // A missing project file and a non-project file: after 20 ms no project is open.
        window->openAfterShown({"y.cprj", "x.txt"});
        QTest::qWait(20);
        QVERIFY(!window->project().isOpen());
        using enum core::CommandId;
        // Commands that need a project are disabled; the second group stays enabled without one.
        // The failure message is the command's name.
        for (const auto id :
             {aacSaveProject, aacCompile, aacNewTopic, aaContextIDMap, aacCheckProject}) {
            QVERIFY2(!window->registry().action(id).isEnabled(), core::commandInfo(id).name);
        }
        for (const auto id : {aacNewProject, aacOpenProject, aacExit, aacOption, aacImportHelp}) {
            QVERIFY2(window->registry().action(id).isEnabled(), core::commandInfo(id).name);
        }
    }

    void everyCommandIsANamedCaptionedActionReachableFromAMenu() {
        auto window = makeWindow();
        const auto commands = core::mainWindowCommands();
        // The command table holds 58 entries, and the registry makes exactly one action for each.
        QCOMPARE(commands.size(), std::size_t{58});
        QVERIFY(!window->registry().action(core::CommandId::aacNewProject).icon().isNull());
        QCOMPARE(window->registry().actions().size(), commands.size());
        for (const core::CommandInfo& command : commands) {
            const QString name = QString::fromLatin1(command.name);
            auto* action = window->findChild<QAction*>(name);
            QVERIFY2(action, command.name);
            QCOMPARE(action->text(), QString::fromUtf8(command.caption));
            QCOMPARE(action->property(corvinel::app::ActionRegistry::kCategoryProperty).toString(),
                     QString::fromUtf8(command.category));
            QCOMPARE(action->shortcut(), corvinel::core::ui::toKeySequence(
                                             core::parseShortcut(command.defaultShortcut)));

            // What a screen reader hears for the menu entry is the caption.
            bool announced = false;
            // For each menu holding the action, its accessible children are searched for one whose
            // name is the caption; one match in any menu is enough.
            for (QObject* owner : action->associatedObjects()) {
                auto* menu = qobject_cast<QMenu*>(owner);
                if (!menu) {
                    continue;
                }
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
                for (int i = 0; accessible && i < accessible->childCount(); ++i) {
                    announced = announced || accessible->child(i)->text(QAccessible::Name) ==
                                                 QString::fromUtf8(command.caption);
                }
            }
            QVERIFY2(announced, command.name);
        }

        QStringList menuTitles;
        for (QAction* menu : window->menuBar()->actions()) {
            menuTitles << menu->text();
        }
        // Menu bar titles in order.
        QCOMPARE(menuTitles, (QStringList{"ファイル(&F)", "編集(&E)", "タグ(&I)", "ツール(&T)",
                                          "実行(&R)", "ヘルプ(&H)"}));
        // Each of these toolbars must exist and carry an accessible name.
        for (const char* name : {"SpTBXToolbar5", "SpTBXToolbar7", "SpTBXToolbar2", "SpTBXToolbar3",
                                 "SpTBXToolbar4", "SpTBXToolbar6"}) {
            auto* toolbar = window->findChild<QToolBar*>(QString::fromLatin1(name));
            QVERIFY2(toolbar, name);
            QVERIFY2(!toolbar->accessibleName().isEmpty(), name);
        }
        QCOMPARE(window->findChild<QToolBar*>("SpTBXToolbar5")->windowTitle(),
                 QStringLiteral("メインツールバー"));
        QVERIFY(window->findChild<QDockWidget*>("TBXDockablePanel1"));
        auto* output = window->findChild<QDockWidget*>("TBXDockablePanel2");
        QVERIFY(output);
        QCOMPARE(output->windowTitle(), QStringLiteral("アウトプット"));
        QCOMPARE(output->widget()->objectName(), QStringLiteral("OutLogList"));
        QVERIFY(qobject_cast<QListWidget*>(output->widget()));
        QCOMPARE(window->findChild<QLabel*>("StatusPanel1")->text(),
                 QStringLiteral("編集中パス："));
        QVERIFY(!window->findChild<QTreeView*>("ContentTree")->accessibleName().isEmpty());
    }

    void noCommandIsEnabledWithoutAHandler() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        showActive(*window);
        auto* view = window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        view->selectNode(nodeTitled(window->project().tree(), QStringLiteral("Corvinel について")));
        // Return opens the topic in the editor, after which updateCommandStates enables the editor
        // commands.
        QTest::keyClick(view, Qt::Key_Return);
        // With a topic in the edit tab the idle update offers every editor command.
        window->updateCommandStates();
        const corvinel::app::ActionRegistry& registry = window->registry();
        // Any enabled command must have a handler registered; a disabled one may have none.
        for (const core::CommandInfo& command : core::mainWindowCommands()) {
            if (registry.action(command.id).isEnabled()) {
                QVERIFY2(registry.isHandled(command.id), command.name);
            }
        }
        using enum core::CommandId;
        QVERIFY(registry.action(aacSelectAll).isEnabled());
        QVERIFY(registry.action(aacCheckProject).isEnabled());
        QVERIFY(registry.action(aaBold).isEnabled());
        // Find-next stays disabled until a find has been set up.
        QVERIFY(!registry.action(aacFindNext).isEnabled());  // no find dialog yet
    }

    void everyToolbarButtonShowsAPicture() {
        auto window = makeWindow();
        QStringList shown;
        for (auto* toolbar : window->findChildren<QToolBar*>()) {
            for (auto* button : toolbar->findChildren<QToolButton*>()) {
                // Only buttons standing for an action are checked, each needing an icon; the named
                // commands must appear on some toolbar.
                if (QAction* action = button->defaultAction()) {
                    QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
                    shown << action->objectName();
                }
            }
        }
        for (const char* name : {"aacSourceEdit", "aaContextIDMap", "aacHTMLHelpAPI", "aacUserTool",
                                 "aacInsertTable", "aaDeleteFormat"}) {
            QVERIFY2(shown.contains(QLatin1String(name)), name);
        }
    }

    void theHeadingBoxIsNamedByItsPurposeAndValuedByItsStyle() {
        auto window = makeWindow();
        auto* box = window->findChild<QComboBox*>(QStringLiteral("SpHBox"));
        QVERIFY(box);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::ComboBox);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("見出しスタイル"));
        // Index 2 gives H2 as the accessible value, read through the same interface object.
        box->setCurrentIndex(2);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("H2"));
    }

    void qtsOwnWordsAreJapaneseAndAMissingFileLeavesThemEnglish() {
        const QTemporaryDir empty;
        // An empty folder has no translation file: the call fails and installs no translator.
        QVERIFY(!corvinel::app::installQtWords(*qApp, empty.path()));
        QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
        QVERIFY(corvinel::app::installQtWords(*qApp));
        const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        // The caption is read while Qt's words are installed; the translators are then removed and
        // deleted so later tests see Qt's English words again.
        const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
        for (auto* words : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(words);
            delete words;
        }
        QCOMPARE(cancel, QStringLiteral("キャンセル"));
    }

    void withoutASavedPlaceTheWindowOpensInTheMiddleOfTheScreen() {
        // Two passes: first without tbpos.ini, then with one holding only an unrelated section;
        // either way the window is centred within 2 pixels and not in the available area's
        // top-left corner.
        for (const bool otherSections : {false, true}) {
            if (otherSections) {
                writeFile(programFolder() / "Settings" / "tbpos.ini", "[Mine]\r\nKept=1\r\n");
            }
            auto window = makeWindow();
            const QRect available = window->screen()->availableGeometry();
            QVERIFY(available.contains(window->geometry()));
            QVERIFY2((window->geometry().center() - available.center()).manhattanLength() <= 2,
                     otherSections ? "with other sections" : "without a file");
            QVERIFY(window->geometry().topLeft() != available.topLeft());
        }
    }

    void f8RunsTheFirstEnabledOfItsCommands() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        showActive(*window);
        QAction* contextEditor = &window->registry().action(core::CommandId::aaContextIDMap);
        QAction* compile = &window->registry().action(core::CommandId::aacCompile);
        QSignalSpy contextRuns(contextEditor, &QAction::triggered);
        QSignalSpy compileRuns(compile, &QAction::triggered);

        QString opened;
        // Fires inside the modal loop the context-ID editor starts, records its object name and
        // rejects it so the key press returns.
        QTimer::singleShot(0, [&opened] {  // the context-ID editor opens modally
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                dialog->reject();
            }
        });
        // With both its commands enabled, F8 runs the context-ID editor and not the compile.
        QTest::keyClick(window.get(), Qt::Key_F8);
        QCOMPARE(contextRuns.count(), 1);
        QCOMPARE(compileRuns.count(), 0);
        QCOMPARE(opened, QStringLiteral("TEditContextID"));

        // With the editor disabled F8 falls through to compile; showActive first, because the
        // dialog took activation away.
        contextEditor->setEnabled(false);
        showActive(*window);
        QTest::keyClick(window.get(), Qt::Key_F8);
        QCOMPARE(contextRuns.count(), 1);
        QCOMPARE(compileRuns.count(), 1);
    }

    void hotKeysFromTheSettingsApplyAtOnce() {
        const fs::path sample = copySample("Sample");
        using corvinel::text::sjisLiteral;
        // An empty value removes the context editor's shortcut, and an unparseable one leaves the
        // run command with none; commands not listed keep their defaults, as the open-project
        // check shows.
        writeFile(programFolder() / "Setting.ini",
                  sjisLiteral("[HotKey]\r\n"
                              "ファイル(&F)-新規プロジェクト=Ctrl+Shift+N\r\n"
                              "ツール(&T)-コンテキストIDマルチエディタ=\r\n"
                              "実行(&R)-HTMLヘルプを実行=nonsense+Q\r\n"));
        auto window = makeWindow();
        window->openProject(sample);
        showActive(*window);
        QAction* newProject = &window->registry().action(core::CommandId::aacNewProject);
        QCOMPARE(newProject->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        QVERIFY(window->registry().action(core::CommandId::aaContextIDMap).shortcut().isEmpty());
        QVERIFY(window->registry().action(core::CommandId::aacRun).shortcut().isEmpty());
        QCOMPARE(window->registry().action(core::CommandId::aacOpenProject).shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_O));

        QSignalSpy newRuns(newProject, &QAction::triggered);
        QSignalSpy compileRuns(&window->registry().action(core::CommandId::aacCompile),
                               &QAction::triggered);
        // The new-project wizard each press opens is cancelled.
        QTimer cancelWizard;
        // Rejects whatever modal dialog is up every 10 ms, so each press that opens the wizard
        // returns.
        connect(&cancelWizard, &QTimer::timeout, [] {
            if (auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                wizard->reject();
            }
        });
        cancelWizard.start(10);
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        showActive(*window);  // back from the wizard
        // The context editor lost its key, so F8 now reaches compile.
        QTest::keyClick(window.get(), Qt::Key_F8);
        QCOMPARE(newRuns.count(), 1);
        QCOMPARE(compileRuns.count(), 1);

        // A later change takes effect when the settings are read again.
        writeFile(programFolder() / "Setting.ini",
                  sjisLiteral("[HotKey]\r\nファイル(&F)-新規プロジェクト=F12\r\n"));
        // Reading the settings again replaces the shortcut at once.
        window->loadAppSettings();
        QCOMPARE(newProject->shortcut(), QKeySequence(Qt::Key_F12));
        QTest::keyClick(window.get(), Qt::Key_F12);
        QCOMPARE(newRuns.count(), 2);
    }

    void toolbarsAreFixedUnlessTheSettingsFreeThemDockingFollowsAndTheLookIsAStyle() {
        auto fixed = makeWindow();
        // Without Setting.ini toolbars are fixed and the window animates docking.
        QVERIFY(!fixed->findChild<QToolBar*>("SpTBXToolbar5")->isMovable());
        QVERIFY(fixed->isAnimated());

        // Docking is smooth as dragging is when its own key is missing.
        writeFile(programFolder() / "Setting.ini",
                  "[Option]\r\nFixToolbar=0\r\nTBXTheme=Windows\r\nSmoothDrag=0\r\n");
        // FixToolbar=0 makes the toolbars movable. TBXTheme=Windows sets the application-wide
        // style, which stays for the rest of this process's tests.
        auto free = makeWindow();
        QVERIFY(!free->isAnimated());
        QVERIFY(free->findChild<QToolBar*>("SpTBXToolbar5")->isMovable());
        QVERIFY(free->findChild<QToolBar*>("SpTBXToolbar7")->isMovable());
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    }

    void closingAsksOnlyAboutUnsavedChanges() {
        const fs::path sample = copySample("Sample");
        const std::string before = readFile(sample);
        {
            auto window = makeWindow();
            window->show();
            // Neither without a project nor with an unchanged one is anything asked.
            QVERIFY(window->close());  // no project: nothing to ask
            QVERIFY(m_prompts->questions.isEmpty());
        }
        {
            auto window = makeWindow();
            window->openProject(sample);
            window->show();
            QVERIFY(window->close());  // unchanged project
            QVERIFY(m_prompts->questions.isEmpty());
        }
        auto window = makeWindow();
        window->openProject(sample);
        window->show();
        auto* modifiedPanel = window->findChild<QLabel*>("StatusPanel4");
        QCOMPARE(modifiedPanel->text(), QString());
        // A title change plus setModified makes StatusPanel4 read as edited.
        window->project().settings().Title = corvinel::text::SjisText("Changed");
        window->project().setModified();
        QCOMPARE(modifiedPanel->text(), QStringLiteral("編集済み"));
        // Cancel refuses the close: window, project and modified flag all stay.
        m_prompts->answers = {core::ui::Answer::Cancel};
        QVERIFY(!window->close());
        QCOMPARE(m_prompts->questions, QStringList{kCloseQuestion});
        QVERIFY(window->isVisible());
        QVERIFY(window->project().isOpen());
        QVERIFY(window->project().modified());

        // No closes without writing the project; closing still writes the program's Settings
        // folder.
        m_prompts->answers = {core::ui::Answer::No};
        QVERIFY(window->close());
        QCOMPARE(readFile(sample), before);
        QVERIFY(fs::exists(programFolder() / "Settings"));
    }

    void closingWithYesSavesAndNoCloseInfoNeverAsks() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        window->show();
        window->project().settings().Title = corvinel::text::SjisText("Saved");
        window->project().setModified();
        // Yes saves the changed title into the project file before closing.
        m_prompts->answers = {core::ui::Answer::Yes};
        QVERIFY(window->close());
        QVERIFY(readFile(sample).find("Title=Saved\r\n") != std::string::npos);

        // NoCloseInfo=1 closes without asking and without saving, so the change is lost.
        writeFile(programFolder() / "Setting.ini", "[Option]\r\nNoCloseInfo=1\r\n");
        const std::string before = readFile(sample);
        auto quiet = makeWindow();
        quiet->openProject(sample);
        quiet->show();
        quiet->project().settings().Title = corvinel::text::SjisText("Lost");
        quiet->project().setModified();
        QVERIFY(quiet->close());
        QVERIFY(m_prompts->questions.isEmpty());
        QCOMPARE(readFile(sample), before);
    }

    void openingAnotherProjectAsksFirstAndCancelKeepsTheOldOne() {
        const fs::path first = copySample("First");
        const fs::path second = copySample("Second");
        auto window = makeWindow();
        window->openProject(first);
        QVERIFY(m_prompts->questions.isEmpty());

        // Cancel keeps the first project and leaves the recent list unchanged.
        m_prompts->answers = {core::ui::Answer::Cancel};
        window->openProject(second);
        QCOMPARE(m_prompts->questions, QStringList{kOpenQuestion});
        QCOMPARE(window->project().file(), first);
        QCOMPARE(readFile(programFolder() / "Settings" / "ReOpen.db"), first.string() + "\r\n");

        // Yes saves the open project, then opens the other.
        window->project().settings().Title = corvinel::text::SjisText("Kept");
        // Yes saves the first project, then opens the second; the recent list puts the newest path
        // first.
        m_prompts->answers = {core::ui::Answer::Yes};
        window->openProject(second);
        QCOMPARE(window->project().file(), second);
        QVERIFY(readFile(first).find("Title=Kept\r\n") != std::string::npos);
        QCOMPARE(readFile(programFolder() / "Settings" / "ReOpen.db"),
                 second.string() + "\r\n" + first.string() + "\r\n");

        // The same project again still asks, and reloads from disk.
        window->project().settings().Title = corvinel::text::SjisText("Dropped");
        // Reopening the open project asks again; No drops the change and reloads, so the title on
        // disk shows; three questions in all by now.
        m_prompts->answers = {core::ui::Answer::No};
        window->openProject(second);
        QCOMPARE(m_prompts->questions.size(), 3);
        QCOMPARE(window->windowTitle(), QStringLiteral("Corvinel サンプルヘルプ"));
    }

    void theRecentMenuListsExistingProjectsByListPositionAndOpensThem() {
        const fs::path first = copySample("First");
        const fs::path third = copySample("Third");
        // The middle entry does not exist.
        writeFile(programFolder() / "Settings" / "ReOpen.db",
                  first.string() + "\r\n/no/such/Gone.cprj\r\n" + third.string() + "\r\n");
        auto window = makeWindow();
        for (const char* menuName : {"RetProjectSubMenu", "RetProjectDropDown"}) {
            auto* menu = window->findChild<QMenu*>(QString::fromLatin1(menuName));
            QVERIFY2(menu, menuName);
            // The menus are filled when about to show. Missing projects are skipped but the rest
            // keep their list position as number, so the captions read 1 and 3.
            emit menu->aboutToShow();
            QStringList captions;
            for (QAction* entry : menu->actions()) {
                captions << entry->text();
            }
            QCOMPARE(captions, (QStringList{QString::fromStdString("1:" + first.string()),
                                            QString::fromStdString("3:" + third.string())}));
        }
        auto* menu = window->findChild<QMenu*>("RetProjectSubMenu");
        // The second entry opens the third project.
        menu->actions().at(1)->trigger();
        QCOMPARE(window->project().file(), third);
    }

    void theOpenCommandOpensTheChosenFile() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        // The prompts hand this path back when the open command asks for a file.
        m_prompts->chosenFile = QString::fromStdString(sample.string());
        window->registry().action(core::CommandId::aacOpenProject).trigger();
        QCOMPARE(window->project().file(), sample);
    }

    void theLayoutOfToolbarsPanelsAndWindowComesBackOnTheNextStart() {
        // A section of the user's own must survive the save, ahead of the program's sections.
        writeFile(programFolder() / "Settings" / "tbpos.ini", "[Mine]\r\nKept=1\r\n");
        writeFile(programFolder() / "Setting.ini", "[Option]\r\nFixToolbar=0\r\nSmoothDrag=0\r\n");
        QPoint floatingEditBar;
        {
            auto window = makeWindow();
            showActive(*window);
            window->setGeometry(40, 50, 900, 640);
            auto* compile = window->findChild<QToolBar*>("SpTBXToolbar7");
            window->addToolBar(Qt::BottomToolBarArea, compile);
            auto* output = window->findChild<QDockWidget*>("TBXDockablePanel2");
            window->addDockWidget(Qt::RightDockWidgetArea, output);
            auto* tree = window->findChild<QDockWidget*>("TBXDockablePanel1");
            tree->setFloating(true);
            tree->setGeometry(100, 200, 300, 400);
            window->findChild<QToolBar*>("SpTBXToolbar2")->hide();
            auto* edit = window->findChild<QToolBar*>("SpTBXToolbar5");
            // Lets the window lay out before the handle position is computed.
            QTest::qWait(20);
            dragToolbarOut(*edit, QPoint(1300, 900));
            QVERIFY(edit->isFloating());
            floatingEditBar = edit->pos();
            QTest::qWait(20);
            QVERIFY(window->close());
        }
        const std::string saved = readFile(programFolder() / "Settings" / "tbpos.ini");
        // The own section comes first and is followed by a blank line.
        QVERIFY2(saved.starts_with("[Mine]\r\nKept=1\r\n\r\n"), saved.c_str());
        // A docked toolbar is written with Float=0 and zero float positions; keys follow this
        // exact order.
        QVERIFY2(saved.find("[SpTBXToolbar7]\r\nFlortY=0\r\nFlortX=0\r\nFloat=0\r\n") !=
                     std::string::npos,
                 saved.c_str());
        // The file also names the docks the moved toolbar and panel went to.
        QVERIFY(saved.find("DockName=SpTBXDock4\r\n") != std::string::npos);
        const std::string floatingEdit =
            "[SpTBXToolbar5]\r\nFlortY=" + std::to_string(floatingEditBar.y()) +
            "\r\nFlortX=" + std::to_string(floatingEditBar.x()) + "\r\nFloat=1\r\n";
        QVERIFY2(saved.find(floatingEdit) != std::string::npos, saved.c_str());
        QVERIFY2(
            saved.find("[TBXDockablePanel1]\r\nFlortY=200\r\nFlortX=100\r\n") != std::string::npos,
            saved.c_str());
        QVERIFY(saved.find("DockName=SpTBXMultiDock3\r\n") != std::string::npos);
        // Window geometry as Top, Left, Width, Height, matching the setGeometry above.
        QVERIFY(saved.find("[Wnd]\r\nTop=50\r\nLeft=40\r\nWidth=900\r\nHeight=640\r\n") !=
                std::string::npos);

        // A new window restores areas, floating state, visibility, positions and geometry from the
        // file.
        auto window = makeWindow();
        QCOMPARE(window->toolBarArea(window->findChild<QToolBar*>("SpTBXToolbar7")),
                 Qt::BottomToolBarArea);
        QCOMPARE(window->dockWidgetArea(window->findChild<QDockWidget*>("TBXDockablePanel2")),
                 Qt::RightDockWidgetArea);
        auto* tree = window->findChild<QDockWidget*>("TBXDockablePanel1");
        QVERIFY(tree->isFloating());
        QCOMPARE(tree->geometry(), QRect(100, 200, 300, 400));
        QVERIFY(!window->findChild<QToolBar*>("SpTBXToolbar2")->isVisibleTo(window.get()));
        // The editor's toolbars, hidden with their panel while no topic was
        // open, stay the user's to show; the frame's menu lists every toolbar.
        std::unique_ptr<QMenu> frameMenu(window->createPopupMenu());
        for (const char* name : {"SpTBXToolbar3", "SpTBXToolbar4", "SpTBXToolbar6"}) {
            auto* toolbar = window->findChild<QToolBar*>(QString::fromLatin1(name));
            QVERIFY2(toolbar->isVisibleTo(toolbar->parentWidget()), name);
            QVERIFY2(frameMenu->actions().contains(toolbar->toggleViewAction()), name);
            QVERIFY2(toolbar->toggleViewAction()->isChecked(), name);
        }
        QVERIFY(frameMenu->actions().contains(
            window->findChild<QToolBar*>("SpTBXToolbar2")->toggleViewAction()));
        QVERIFY(!window->findChild<QToolBar*>("SpTBXToolbar2")->toggleViewAction()->isChecked());
        auto* edit = window->findChild<QToolBar*>("SpTBXToolbar5");
        QVERIFY(edit->isVisibleTo(window.get()));
        QVERIFY(edit->isFloating());
        QCOMPARE(edit->pos(), floatingEditBar);
        QCOMPARE(window->geometry(), QRect(40, 50, 900, 640));
    }

    void anUnwritableRecentListIsReportedAndTheProjectStillOpens() {
        const fs::path sample = copySample("Sample");
        // A file where the Settings folder belongs makes the recent list unreadable and
        // unwritable.
        writeFile(programFolder() / "Settings", "a file where the folder belongs");
        auto window = makeWindow();
        // Start-up reported its failed read; cleared so only the error from opening is counted.
        m_prompts->errors.clear();  // reading the list at start-up failed too
        window->openProject(sample);
        QVERIFY(window->project().isOpen());
        QCOMPARE(window->windowTitle(), QStringLiteral("Corvinel サンプルヘルプ"));
        // Exactly one error, naming Settings; the project still opens.
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.front().contains(QStringLiteral("Settings")),
                 qPrintable(m_prompts->errors.front()));
    }

    void theMoveCommandsRestructureTheTreeAndTheSaveKeepsIt() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        auto* view = window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        core::ContentTree& tree = window->project().tree();
        QCOMPARE(outline(tree), kSampleOutline);

        // One command applied to the node with this title; outline is the expected tree after it.
        struct Step {
            const char* node;
            core::CommandId command;
            const char* outline;  // none: unchanged
        };
        // One row per command, its tree on one line.
        // clang-format off
        const Step steps[] = {
            {"インストール", core::CommandId::aaUp, "はじめに[インストール,Corvinel について],使い方[基本操作[プロジェクトを作る,ソフトの表示],コンパイル: HTML Help と Web ヘルプ],索引とキーワード"},
            {"インストール", core::CommandId::aaUp, nullptr},  // already first: only marks modified
            {"インストール", core::CommandId::aaRight, nullptr},  // no previous sibling
            {"Corvinel について", core::CommandId::aaDown, nullptr},  // already last
            {"インストール", core::CommandId::aaLeft, "はじめに[Corvinel について],使い方[基本操作[プロジェクトを作る,ソフトの表示],コンパイル: HTML Help と Web ヘルプ],索引とキーワード,インストール"},
            {"インストール", core::CommandId::aaRight, nullptr},  // the previous sibling is a topic
            {"索引とキーワード", core::CommandId::aaRight, "はじめに[Corvinel について],使い方[基本操作[プロジェクトを作る,ソフトの表示],コンパイル: HTML Help と Web ヘルプ,索引とキーワード],インストール"},
            {"基本操作", core::CommandId::aaDown, "はじめに[Corvinel について],使い方[コンパイル: HTML Help と Web ヘルプ,基本操作[プロジェクトを作る,ソフトの表示],索引とキーワード],インストール"},
            {"ソフトの表示", core::CommandId::aaLeft, "はじめに[Corvinel について],使い方[コンパイル: HTML Help と Web ヘルプ,基本操作[プロジェクトを作る],索引とキーワード,ソフトの表示],インストール"},
        };
        // clang-format on
        for (const Step& step : steps) {
            // Every expansion is collapsed first, so the expansion check shows the command itself
            // expanded the parent; updateCommandStates runs because actions are enabled by
            // selection; modified is cleared so each step proves the command set it, even when the
            // tree stays as it was.
            const QString title = QString::fromUtf8(step.node);
            const QString before = outline(tree);
            core::TreeNode* node = nodeTitled(tree, title);
            view->collapseAll();
            view->selectNode(node);
            window->updateCommandStates();
            window->project().setModified(false);
            window->registry().action(step.command).trigger();

            const QString context =
                title + QLatin1Char(' ') + QLatin1String(core::commandInfo(step.command).name);
            QCOMPARE(outline(tree), step.outline ? QString::fromUtf8(step.outline) : before);
            QVERIFY2(window->project().modified(), qPrintable(context));
            QVERIFY2(view->selectedNode() == node, qPrintable(context));
            // The current index must be the selected one, so the keyboard continues from the moved
            // node.
            QCOMPARE(view->currentIndex(), view->selectionModel()->selectedIndexes().value(0));
            auto* model = static_cast<core::ui::ContentTreeModel*>(view->model());
            // After a real move under a parent, that parent is expanded.
            if (step.outline && node->parent()) {
                QVERIFY2(view->isExpanded(model->indexOf(node->parent())), qPrintable(context));
            }
        }

        // Saving, then reading the project into a separate Project, gives the same outline.
        window->registry().action(core::CommandId::aacSaveProject).trigger();
        QVERIFY(m_prompts->errors.isEmpty());
        core::Project reloaded;
        reloaded.open(sample);
        QCOMPARE(outline(reloaded.tree()), outline(tree));
    }

    void aDroppedBranchLandsExpandedAndSelected() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        auto* view = window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        auto* model = static_cast<core::ui::ContentTreeModel*>(view->model());
        core::ContentTree& tree = window->project().tree();
        core::TreeNode* dragged = nodeTitled(tree, QStringLiteral("基本操作"));
        view->selectNode(dragged);
        // Drag data for the branch, built by the model as a view's drag would.
        std::unique_ptr<QMimeData> data(model->mimeData({model->indexOf(dragged)}));
        QVERIFY(data);

        // Onto its own branch the view gets a refusal: the forbidden cursor.
        const QModelIndex child = model->indexOf(nodeTitled(tree, QStringLiteral("ソフトの表示")));
        QVERIFY(!model->canDropMimeData(data.get(), Qt::MoveAction, -1, 0, child));

        window->project().setModified(false);
        const QModelIndex header = model->indexOf(nodeTitled(tree, QStringLiteral("はじめに")));
        // Row -1 onto the header: the branch lands first among the header's children, as the
        // outline shows.
        QVERIFY(model->canDropMimeData(data.get(), Qt::MoveAction, -1, 0, header));
        // Collapsed before the drop so the check after it shows the drop expanded the header.
        view->collapse(header);
        model->dropMimeData(data.get(), Qt::MoveAction, -1, 0, header);
        QCOMPARE(outline(tree),
                 QStringLiteral("はじめに[基本操作[プロジェクトを作る,ソフトの表示],Corvinel "
                                "について,インストール],使い方[コンパイル: HTML Help と Web "
                                "ヘルプ],索引とキーワード"));
        QCOMPARE(view->selectedNode(), dragged);
        QVERIFY(view->isExpanded(model->indexOf(dragged)));
        QVERIFY(view->isExpanded(header));
        QVERIFY(window->project().modified());  // closing now asks, so the order is not lost
    }

    void theContextMenuActsOnTheNodeUnderTheMouse() {
        std::unique_ptr<MainWindow> window;
        ContentTreeView* view = openSampleShown(window);
        QVERIFY(view != nullptr);
        auto* model = static_cast<core::ui::ContentTreeModel*>(view->model());
        core::TreeNode* target = nodeTitled(window->project().tree(), QStringLiteral("使い方"));
        QCOMPARE(view->selectedNode(), window->project().tree().firstRoot());

        // A mouse context-menu event selects the node under the point before the popup opens.
        const QPoint at = view->visualRect(model->indexOf(target)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        QCOMPARE(view->selectedNode(), target);
        QMenu& popup = view->popup();
        QCOMPARE(popup.objectName(), QStringLiteral("ContentPopup"));
        QTRY_VERIFY(popup.isVisible());
        QVERIFY(popup.actions().contains(&window->registry().action(core::CommandId::aacDelTopic)));
        QVERIFY(window->registry().action(core::CommandId::aaUp).isEnabled());
        popup.close();

        // From the keyboard the menu opens on the selected node, wherever the mouse is.
        const QPoint elsewhere = view->visualRect(model->index(0, 0)).center();
        // A keyboard event ignores the point and opens on the selected node.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, elsewhere,
                              view->viewport()->mapToGlobal(elsewhere));
        QApplication::sendEvent(view->viewport(), &key);
        QCOMPARE(view->selectedNode(), target);
        QTRY_VERIFY(popup.isVisible());
        popup.close();
    }

    void enterOnlyAsksToOpenAndARenameInPlaceRunsTheEditCommand() {
        std::unique_ptr<MainWindow> window;
        ContentTreeView* view = openSampleShown(window);
        QVERIFY(view != nullptr);
        QSignalSpy opens(view, &ContentTreeView::openRequested);
        QSignalSpy edits(&window->registry().action(core::CommandId::aaEditTopic),
                         &QAction::triggered);
        view->setFocus();

        // Return only emits openRequested; the edit command does not run.
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(opens.count(), 1);
        QCOMPARE(edits.count(), 0);
        QCOMPARE(outline(window->project().tree()), kSampleOutline);

        QString dialogShown;
        // Fires inside the edit command's modal loop, keeps the dialog title and rejects it, so
        // the F2 press returns.
        QTimer::singleShot(0, [&dialogShown] {  // the edit command's dialog, not an in-place editor
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialogShown = dialog->windowTitle();
                dialog->reject();
            }
        });
        QTest::keyClick(view, Qt::Key_F2);
        QCOMPARE(edits.count(), 1);
        QCOMPARE(dialogShown, QStringLiteral("編集"));
        // No in-place editor exists and the title is unchanged.
        QVERIFY(view->findChildren<QLineEdit*>().isEmpty());  // no editor opened
        QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("はじめに"));
    }

    void aSlowSecondClickRunsTheEditCommandButADoubleClickAKeyOrAFocusingClickDoNot() {
        std::unique_ptr<MainWindow> window;
        ContentTreeView* view = openSampleShown(window);
        QVERIFY(view != nullptr);
        QSignalSpy opens(view, &ContentTreeView::openRequested);
        QSignalSpy edits(&window->registry().action(core::CommandId::aaEditTopic),
                         &QAction::triggered);
        QStringList dialogsShown;
        // Rejects any modal dialog every 10 ms and records its title.
        QTimer closer;  // answers the edit command's dialog
        connect(&closer, &QTimer::timeout, [&dialogsShown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialogsShown << dialog->windowTitle();
                dialog->reject();
            }
        });
        closer.start(10);
        const QPoint first = view->visualRect(view->model()->index(0, 0)).center();
        const int doubleClickTime = QApplication::doubleClickInterval();
        // Waits twice the double-click interval, so a rename waiting on that interval would have
        // fired by then.
        const auto nothingFollows = [&] { QTest::qWait(doubleClickTime * 2); };

        view->clearFocus();  // the click that brings the focus in is a first click
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first);
        nothingFollows();
        QCOMPARE(edits.count(), 0);

        QVERIFY(view->hasFocus());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first);
        // A key right after the click cancels the rename; Right expands the first row.
        QTest::keyClick(view, Qt::Key_Right);  // a key at once: no rename
        nothingFollows();
        QCOMPARE(edits.count(), 0);
        QVERIFY(view->isExpanded(view->model()->index(0, 0)));

        // A double click opens the topic and starts no rename.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, first);
        nothingFollows();
        QCOMPARE(opens.count(), 1);
        QCOMPARE(edits.count(), 0);

        // A single click on the focused, selected row runs the edit command after the delay.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first);
        QTRY_COMPARE(edits.count(), 1);
        QCOMPARE(dialogsShown, QStringList{QStringLiteral("編集")});
        QCOMPARE(opens.count(), 1);
    }

    void enterOpensTheTopicAndTheSaveCommandStoresWhatWasTyped() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        showActive(*window);
        auto* view = window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        core::TreeNode* about =
            nodeTitled(window->project().tree(), QStringLiteral("Corvinel について"));
        view->selectNode(about);
        QTest::keyClick(view, Qt::Key_Return);

        // Opening shows the editor panel, sets the editing node and shows the topic's file name in
        // the path field.
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("EditorPanel"))->isVisible());
        QCOMPARE(window->project().editingNode(), about);
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("ActiveEditFileEditor"))->text(),
                 QStringLiteral("202612139002.htm"));
        auto* edit =
            window->findChild<corvinel::editor::ui::WebBrowser*>(QStringLiteral("EditBrowser"));
        // Typing goes to the browser's focus proxy; the body is polled until the text arrives.
        QTest::mouseClick(edit->focusProxy(), Qt::LeftButton);
        QTest::keyClicks(edit->focusProxy(), QStringLiteral("Typed"));
        QTRY_VERIFY(edit->bodyHtml().contains(QStringLiteral("Typed")));
        window->updateCommandStates();
        QVERIFY(window->registry().action(core::CommandId::aacSelectAll).isEnabled());
        QVERIFY(window->project().modified());

        // Save stores the typed text in the topic's file and clears modified.
        window->registry().action(core::CommandId::aacSaveProject).trigger();
        QVERIFY(!window->project().modified());
        const std::string saved =
            core::readTopicBody(sample.parent_path() / about->item().FileName.bytes());
        QVERIFY2(saved.find("Typed") != std::string::npos, saved.c_str());
        QVERIFY(m_prompts->errors.isEmpty());
    }

    void deletingABranchAsksFirstThenRemovesItsFilesAndSaves() {
        const fs::path sample = copySample("Sample");
        const fs::path folder = sample.parent_path();
        auto window = makeWindow();
        window->openProject(sample);
        auto* view = window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        core::ContentTree& tree = window->project().tree();
        view->selectNode(nodeTitled(tree, QStringLiteral("基本操作")));
        window->updateCommandStates();
        const std::vector<fs::path> files = {folder / "202612139005.db", folder / "202612139006.db",
                                             folder / "画面の見方.db"};

        // The first answer is no: tree, files and modified flag are untouched.
        m_prompts->yesNoAnswers = {false};
        window->registry().action(core::CommandId::aacDelTopic).trigger();
        QCOMPARE(m_prompts->questions, QStringList{kDeleteQuestion});
        QCOMPARE(outline(tree), kSampleOutline);
        for (const fs::path& file : files) {
            QVERIFY(fs::exists(file));
        }
        QVERIFY(!window->project().modified());

        // A node inside the branch is being edited; after the deletion the editing node is
        // cleared.
        window->project().setEditingNode(nodeTitled(tree, QStringLiteral("ソフトの表示")));
        // Yes removes the branch and these three files; 202612139004.db stays. The project is
        // saved at once, so it is unmodified and a reload shows the same tree.
        m_prompts->yesNoAnswers = {true};
        window->registry().action(core::CommandId::aacDelTopic).trigger();
        const QString remaining = QStringLiteral(
            "はじめに[Corvinel について,インストール],使い方[コンパイル: HTML Help と Web ヘルプ],"
            "索引とキーワード");
        QCOMPARE(outline(tree), remaining);
        QVERIFY(window->project().editingNode() == nullptr);
        for (const fs::path& file : files) {
            QVERIFY2(!fs::exists(file), file.c_str());
        }
        QVERIFY(fs::exists(folder / "202612139004.db"));
        QVERIFY(!window->project().modified());
        QVERIFY(m_prompts->errors.isEmpty());
        core::Project reloaded;
        reloaded.open(sample);
        QCOMPARE(outline(reloaded.tree()), remaining);
    }

    void deletingAnotherNodeKeepsWhatWasTypedInTheOpenTopic() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        showActive(*window);
        auto* view = window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        core::ContentTree& tree = window->project().tree();
        core::TreeNode* about = nodeTitled(tree, QStringLiteral("Corvinel について"));
        const fs::path aboutFile = sample.parent_path() / about->item().FileName.bytes();
        view->selectNode(about);
        QTest::keyClick(view, Qt::Key_Return);
        auto* edit =
            window->findChild<corvinel::editor::ui::WebBrowser*>(QStringLiteral("EditBrowser"));
        QTest::mouseClick(edit->focusProxy(), Qt::LeftButton);
        QTest::keyClicks(edit->focusProxy(), QStringLiteral("Kept"));
        QTRY_VERIFY(edit->bodyHtml().contains(QStringLiteral("Kept")));

        core::TreeNode* install = nodeTitled(tree, QStringLiteral("インストール"));
        const fs::path installFile = sample.parent_path() / install->item().FileName.bytes();
        view->selectNode(install);
        m_prompts->yesNoAnswers = {true};
        // Deleting another node saves first, so the text typed in the open topic reaches its file.
        window->registry().action(core::CommandId::aacDelTopic).trigger();
        QVERIFY(m_prompts->errors.isEmpty());
        QVERIFY(!fs::exists(installFile));
        const std::string saved = core::readTopicBody(aboutFile);
        QVERIFY2(saved.find("Kept") != std::string::npos, saved.c_str());

        // Deleted itself, the open topic's text goes with it.
        view->selectNode(about);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::mouseClick(edit->focusProxy(), Qt::LeftButton);
        QTest::keyClicks(edit->focusProxy(), QStringLiteral("Gone"));
        QTRY_VERIFY(edit->bodyHtml().contains(QStringLiteral("Gone")));
        m_prompts->yesNoAnswers = {true};
        // Deleting the open topic itself removes its file and clears the editing node.
        window->registry().action(core::CommandId::aacDelTopic).trigger();
        QVERIFY(m_prompts->errors.isEmpty());
        QVERIFY(window->project().editingNode() == nullptr);
        QVERIFY(!fs::exists(aboutFile));
    }

    void compilingWithChmcmdShowsItsOutputAndTheRunCommandOpensTheChm() {
        const QString chmcmd = QStandardPaths::findExecutable(QStringLiteral("chmcmd"));
        if (chmcmd.isEmpty()) {
            QSKIP("chmcmd (fp-utils) is not installed");
        }
        const fs::path sample = copySample("Sample");
        // The compiler comes from the WorkShop setting.
        writeFile(programFolder() / "Setting.ini",
                  "[Option]\r\nWorkShop=" + chmcmd.toStdString() + "\r\n");
        auto window = makeWindow();
        window->openProject(sample);
        showActive(*window);
        auto* outLog = window->findChild<QListWidget*>(QStringLiteral("OutLogList"));
        QAction* compile = &window->registry().action(core::CommandId::aacCompile);
        QVERIFY(!window->registry().action(core::CommandId::aacRun).isEnabled());

        // Compile saves first, so modified is cleared.
        window->project().setModified();
        compile->trigger();
        QVERIFY(!window->project().modified());  // saved first
        // While the build waits, a second compile does nothing, not even the save.
        window->project().setModified();
        compile->trigger();
        QVERIFY(window->project().modified());

        // Waits up to 30 s for the compiler's output in the log; the log's current row is its last
        // line.
        QTRY_VERIFY_WITH_TIMEOUT(
            !outLog->findItems(QStringLiteral("Writing CHM"), Qt::MatchStartsWith).isEmpty(),
            30000);
        QCOMPARE(outLog->currentRow(), outLog->count() - 1);
        QVERIFY(fs::exists(sample.parent_path() / "Sample.chm"));
        QVERIFY(m_prompts->messages.isEmpty());
        QVERIFY(m_prompts->errors.isEmpty());

        // Run is enabled once the .chm exists.
        QTRY_VERIFY(window->registry().action(core::CommandId::aacRun).isEnabled());
        // A desktop with a viewer for compiled help opens the .chm with it...
        DesktopApplications desktop(programFolder() / "desktop");
        // A desktop entry for compiled help makes Run hand the file URL to the desktop's opener
        // and open no viewer.
        desktop.add("other-chm-viewer.desktop", "application/vnd.ms-htmlhelp");
        OpenedUrls opened({QStringLiteral("file")});
        window->registry().action(core::CommandId::aacRun).trigger();
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(
                                  (sample.parent_path() / "Sample.chm").string()))});
        QVERIFY(helpViewers().isEmpty());
        // ...one without shows it in the program's own viewer.
        desktop.remove("other-chm-viewer.desktop");
        window->registry().action(core::CommandId::aacRun).trigger();
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(helpViewers().size(), 1);
        QCOMPARE(helpViewers().front()->windowTitle(), QStringLiteral("Corvinel サンプルヘルプ"));
        // The program's windows go with it.
        m_prompts->answers.push_back(Answer::No);
        // Closing the window, with No answering the save question, closes the viewer too.
        window->close();
        QVERIFY(helpViewers().isEmpty());
    }

    void theProgramsOwnHelpShowsInTheViewer() {
        auto window = makeWindow();
        window->registry().action(core::CommandId::aacHelp).trigger();
        // Without the program's help file in the program folder, one error names it.
        QCOMPARE(m_prompts->errors.size(), 1);  // no Corvinel.chm to show
        QVERIFY(m_prompts->errors.front().contains(QStringLiteral("Corvinel.chm")));

        // SAMPLE_CHM stands as the program's help file; the viewer then opens with its title.
        fs::copy_file(SAMPLE_CHM, programFolder() / "Corvinel.chm");
        window->registry().action(core::CommandId::aacHelp).trigger();
        QCOMPARE(helpViewers().size(), 1);
        QCOMPARE(helpViewers().front()->windowTitle(), QStringLiteral("Corvinel サンプルヘルプ"));
        // The tutorial's context number: the sample maps no 10005.
        window->registry().action(core::CommandId::aacTutorial).trigger();
        QCOMPARE(m_prompts->errors.size(), 2);
        QVERIFY(m_prompts->errors.back().contains(QStringLiteral("10005")));
        // Closing the window closes the viewer too.
        window->close();
        QVERIFY(helpViewers().isEmpty());
    }

    void compileProblemsAreShownAndNothingRuns() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        auto* outLog = window->findChild<QListWidget*>(QStringLiteral("OutLogList"));

        // No compiler set: the message box of the command.
        window->registry().action(core::CommandId::aacCompile).trigger();
        // Without a compiler set, the command shows this message and writes no log line.
        QCOMPARE(m_prompts->messages,
                 QStringList{QStringLiteral(
                     "HTMLhelpコンパイラがセットされていません。\n設定からセットしてください")});
        QCOMPARE(outLog->count(), 0);

        // A file the writer cannot make is named before any tool starts.
        writeFile(programFolder() / "Setting.ini", "[Option]\r\nWorkShop=/bin/true\r\n");
        // A folder takes the place of Sample.hhc, so writing it fails: one error naming the file,
        // and no tool starts.
        window->loadAppSettings();
        fs::create_directory(sample.parent_path() / "Sample.hhc");
        window->registry().action(core::CommandId::aacCompile).trigger();
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.front().contains(QStringLiteral("Sample.hhc")),
                 qPrintable(m_prompts->errors.front()));
        QCOMPARE(outLog->count(), 0);
    }

    void exportWritesTheWorkshopProjectIntoAFolderNamedAfterTheTitle() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        const fs::path out = programFolder() / "out";
        fs::create_directory(out);

        // No folder chosen yet, so the export is cancelled and writes nothing.
        window->registry().action(core::CommandId::aacExport).trigger();  // cancelled
        QVERIFY(fs::is_empty(out));

        m_prompts->chosenFolder = QString::fromStdString(out.string());
        window->registry().action(core::CommandId::aacExport).trigger();
        QVERIFY(m_prompts->errors.isEmpty());
        // The export folder is named after the project's title; nothing is written next to the
        // project itself.
        const fs::path target = out / "Corvinel サンプルヘルプ";
        for (const char* name : {"Sample.hhp", "Sample.hhc", "Sample.hhk"}) {
            QVERIFY2(fs::exists(target / name), name);
        }
        QVERIFY(!fs::exists(sample.parent_path() / "Sample.hhp"));
    }

    void anExportedHelpImportedComesBackAsTheSameTreeAndOpens() {
        const fs::path sample = copySample("Sample");
        // The imported project finds the themes through this link in the program folder.
        fs::create_directory_symlink(CORVINEL_THEMES, programFolder() / "Theme");
        auto window = makeWindow();
        window->openProject(sample);
        const fs::path out = programFolder() / "out";
        fs::create_directory(out);
        m_prompts->chosenFolder = QString::fromStdString(out.string());
        window->registry().action(core::CommandId::aacExport).trigger();

        auto* import = window->findChild<QAction*>(QStringLiteral("aacImportHelp"));
        QVERIFY(window->findChild<QMenu*>(QStringLiteral("FileMenu"))->actions().contains(import));
        // The chosen .hhp is imported into the chosen folder, and No leaves the sample unsaved;
        // the new project opens with the sample's tree.
        m_prompts->chosenHelp =
            QString::fromStdString((out / "Corvinel サンプルヘルプ" / "Sample.hhp").string());
        const fs::path imported = programFolder() / "imported";
        fs::create_directory(imported);
        m_prompts->chosenFolder = QString::fromStdString(imported.string());
        m_prompts->answers.push_back(core::ui::Answer::No);  // the sample stays as it was
        import->trigger();

        QVERIFY2(m_prompts->errors.isEmpty(), qPrintable(m_prompts->errors.join('\n')));
        QCOMPARE(window->project().file(), imported / "Sample" / "Sample.cprj");
        QCOMPARE(outline(window->project().tree()), kSampleOutline);
    }

    void theCheckListsItsFindingsAndOneOpensItsTopic() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        auto* check = window->findChild<QAction*>(QStringLiteral("aacCheckProject"));
        // Disabled without a project, enabled once one is open.
        QVERIFY(!check->isEnabled());
        window->openProject(sample);
        QVERIFY(check->isEnabled());
        auto* list = window->findChild<QListWidget*>(QStringLiteral("OutLogList"));

        // A clean project gives a single summary line.
        check->trigger();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("問題は見つかりませんでした"));

        core::ContentTree& tree = window->project().tree();
        core::TreeNode* install = nodeTitled(tree, QStringLiteral("インストール"));
        // A link to a missing file is added as the body's last line: one finding naming the topic,
        // then the summary.
        tree.updateItem(*install, [](core::TTopicItem& item) {
            item.Body =
                corvinel::text::SjisText(item.Body.bytes() + "<a href=\"missing.htm\">x</a>\r\n");
        });
        check->trigger();
        QCOMPARE(list->count(), 2);
        QVERIFY2(list->item(0)->text().contains(QStringLiteral("「インストール」")),
                 qPrintable(list->item(0)->text()));
        QCOMPARE(list->item(1)->text(), QStringLiteral("問題が 1 件見つかりました"));

        auto* view = window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        QSignalSpy opens(view, &ContentTreeView::openRequested);
        // Return on a finding opens its topic and selects its node.
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(opens.count(), 1);
        QCOMPARE(view->selectedNode(), install);
        // The link is the body's last line: the source shows it with the caret there.
        const auto bodyLines = std::ranges::count(install->item().Body.bytes(), '\n');
        QCOMPARE(window->findChild<QTabWidget*>(QStringLiteral("EditorTabs"))->currentIndex(), 1);
        auto* source = window->findChild<QsciScintilla*>(QStringLiteral("Editor"));
        int line = 0;
        int column = 0;
        source->getCursorPosition(&line, &column);
        QCOMPARE(line, bodyLines - 1);
        QTest::keyClick(list, Qt::Key_Down);
        // The summary line opens nothing.
        QTest::keyClick(list, Qt::Key_Return);  // the summary opens nothing
        QCOMPARE(opens.count(), 1);
    }

    void theProgramsPageOpensAndTheVersionIsShown() {
        auto window = makeWindow();
        OpenedUrls opened({QStringLiteral("https"), QStringLiteral("file")});
        // The program's help and tutorial go to the viewer, so no URL reaches the opener.
        window->registry().action(core::CommandId::aacHelp).trigger();
        window->registry().action(core::CommandId::aacTutorial).trigger();
        QVERIFY(opened.urls.isEmpty());  // the program's own help is the viewer's
        window->registry().action(core::CommandId::aacWeb).trigger();
        // No address is made up: without a web page the README the program carries.
        const QUrl page = corvinel::app::programPage(core::ProgramFolder(programFolder()));
        if (QStringLiteral(CORVINEL_HOMEPAGE).isEmpty()) {
            QCOMPARE(page, QUrl::fromLocalFile(
                               QString::fromStdString((programFolder() / "README.md").string())));
        }
        QCOMPARE(opened.urls, QList<QUrl>{page});

        QString shown;
        QStringList links;
        // Fires inside the version dialog's modal loop; records title and version text, collects
        // the accessible names of labels that open links, then accepts.
        QTimer::singleShot(0, [&shown, &links] {
            QWidget* box = QApplication::activeModalWidget();
            if (box && box->objectName() == QStringLiteral("TVarForm")) {
                shown = box->windowTitle() + QLatin1Char('|') +
                        box->findChild<QLabel*>(QStringLiteral("VersionLabel"))->text();
                // A click on a link label hands its address to the desktop's opener.
                for (QLabel* label : box->findChildren<QLabel*>()) {
                    if (label->openExternalLinks()) {
                        links << label->accessibleName();
                    }
                }
                QMetaObject::invokeMethod(box, "accept");
            }
        });
        window->registry().action(core::CommandId::aacVarInfo).trigger();
        QCOMPARE(shown, QStringLiteral("バージョン情報|Version " CORVINEL_VERSION));
        // The program page is among the links.
        QVERIFY(links.contains(page.toString()));
        QVERIFY(links.contains(QStringLiteral("https://www.qt.io/")));
    }

    void aFileThatCannotBeReadIsShownWithItsName() {
        const fs::path sample = copySample("Sample");
        // A folder in place of Contents.tdb makes opening fail with one error naming the file.
        fs::remove(sample.parent_path() / "Contents.tdb");
        fs::create_directory(sample.parent_path() / "Contents.tdb");
        auto window = makeWindow();
        window->openProject(sample);
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.front().contains(QStringLiteral("Contents.tdb")),
                 qPrintable(m_prompts->errors.front()));
    }
};

// Generates main with a QApplication running every private slot; the moc include supplies the
// meta-objects for the Q_OBJECT classes in this file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
