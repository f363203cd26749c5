#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/action_registry.h"
#include "app/main_window.h"
#include "app/shortcut_keys.h"
#include "app/user_prompts.h"
#include "core/commands.h"
#include "text/sjis.h"

using corvinel::app::Answer;
using corvinel::app::MainWindow;
namespace core = corvinel::core;
namespace fs = std::filesystem;

namespace {

// Answers questions from a script and records what was asked and shown.
class ScriptedPrompts final : public corvinel::app::UserPrompts {
  public:
    std::deque<Answer> answers;
    QStringList questions;
    QStringList errors;
    std::optional<QString> chosenFile;

    Answer askYesNoCancel(const QString& text) override {
        questions << text;
        if (answers.empty()) {
            qFatal("unexpected question: %s", qPrintable(text));
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showError(const QString& text) override { errors << text; }
    std::optional<QString> chooseProjectFile() override { return chosenFile; }
};

const QString kOpenQuestion =
    QStringLiteral("現在プロジェクトが開かれています。\nこのプロジェクトを保存しますか？\n");
const QString kCloseQuestion = QStringLiteral(
    "Corvinelを終了しようとしています。\n"
    "現在開いているプロジェクトおよびトピックを上書き保存しますか？\n");

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

class MainWindowTest final : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
    ScriptedPrompts* m_prompts = nullptr;

    fs::path programFolder() const { return fs::path(m_folder->path().toStdString()); }

    // A copy of the sample project under the program folder's Project/.
    fs::path copySample(const std::string& name) {
        const fs::path target = programFolder() / "Project" / name;
        fs::create_directories(target);
        fs::copy(CORVINEL_SAMPLES "/Sample", target, fs::copy_options::recursive);
        return target / "Sample.cprj";
    }

    std::unique_ptr<MainWindow> makeWindow() {
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        return std::make_unique<MainWindow>(core::ProgramFolder(programFolder()),
                                            std::move(prompts));
    }

    static void showActive(MainWindow& window) {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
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
        QVERIFY(window->registry().action("aacSaveProject")->isEnabled());
        QVERIFY(window->registry().action("aacCompile")->isEnabled());
        QVERIFY(!window->registry().action("aaUp")->isEnabled());  // nothing selected
        QCOMPARE(readFile(programFolder() / "Settings" / "ReOpen.db"), sample.string() + "\r\n");
        QVERIFY(m_prompts->errors.isEmpty());
    }

    void withoutAProjectItsCommandsAreDisabled() {
        auto window = makeWindow();
        window->openAfterShown({"y.cprj", "x.txt"});
        QTest::qWait(20);
        QVERIFY(!window->project().isOpen());
        for (const char* name : {"aacSaveProject", "aacCompile", "aacNewTopic", "aaContextIDMap"}) {
            QVERIFY2(!window->registry().action(name)->isEnabled(), name);
        }
        for (const char* name : {"aacNewProject", "aacOpenProject", "aacExit", "aacOption"}) {
            QVERIFY2(window->registry().action(name)->isEnabled(), name);
        }
    }

    void everyCommandIsANamedCaptionedActionReachableFromAMenu() {
        auto window = makeWindow();
        const auto commands = core::mainWindowCommands();
        QCOMPARE(commands.size(), std::size_t{56});
        QVERIFY(!window->registry().action("aacNewProject")->icon().isNull());
        QCOMPARE(window->registry().actions().size(), commands.size());
        for (const core::CommandInfo& command : commands) {
            const QString name = QString::fromLatin1(command.name);
            auto* action = window->findChild<QAction*>(name);
            QVERIFY2(action, command.name);
            QCOMPARE(action->text(), QString::fromUtf8(command.caption));
            QCOMPARE(action->property(corvinel::app::ActionRegistry::kCategoryProperty).toString(),
                     QString::fromUtf8(command.category));
            QCOMPARE(action->shortcut(),
                     corvinel::app::toKeySequence(core::parseShortcut(command.defaultShortcut)));

            // What a screen reader hears for the menu entry is the caption.
            bool announced = false;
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
        QCOMPARE(menuTitles, (QStringList{"ファイル(&F)", "編集(&E)", "タグ(&I)", "ツール(&T)",
                                          "実行(&R)", "ヘルプ(&H)"}));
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

    void f8RunsTheFirstEnabledOfItsCommands() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        showActive(*window);
        QAction* contextEditor = window->registry().action("aaContextIDMap");
        QAction* compile = window->registry().action("aacCompile");
        QSignalSpy contextRuns(contextEditor, &QAction::triggered);
        QSignalSpy compileRuns(compile, &QAction::triggered);

        QTest::keyClick(window.get(), Qt::Key_F8);
        QCOMPARE(contextRuns.count(), 1);
        QCOMPARE(compileRuns.count(), 0);

        contextEditor->setEnabled(false);
        QTest::keyClick(window.get(), Qt::Key_F8);
        QCOMPARE(contextRuns.count(), 1);
        QCOMPARE(compileRuns.count(), 1);
    }

    void hotKeysFromTheSettingsApplyAtOnce() {
        const fs::path sample = copySample("Sample");
        using corvinel::text::sjisLiteral;
        writeFile(programFolder() / "Setting.ini",
                  sjisLiteral("[HotKey]\r\n"
                              "ファイル(&F)-新規プロジェクト=Ctrl+Shift+N\r\n"
                              "ツール(&T)-コンテキストIDマルチエディタ=\r\n"
                              "実行(&R)-HTMLヘルプを実行=nonsense+Q\r\n"));
        auto window = makeWindow();
        window->openProject(sample);
        showActive(*window);
        QAction* newProject = window->registry().action("aacNewProject");
        QCOMPARE(newProject->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        QVERIFY(window->registry().action("aaContextIDMap")->shortcut().isEmpty());
        QVERIFY(window->registry().action("aacRun")->shortcut().isEmpty());
        QCOMPARE(window->registry().action("aacOpenProject")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_O));

        QSignalSpy newRuns(newProject, &QAction::triggered);
        QSignalSpy compileRuns(window->registry().action("aacCompile"), &QAction::triggered);
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(window.get(), Qt::Key_F8);
        QCOMPARE(newRuns.count(), 1);
        QCOMPARE(compileRuns.count(), 1);

        // A later change takes effect when the settings are read again.
        writeFile(programFolder() / "Setting.ini",
                  sjisLiteral("[HotKey]\r\nファイル(&F)-新規プロジェクト=F12\r\n"));
        window->loadAppSettings();
        QCOMPARE(newProject->shortcut(), QKeySequence(Qt::Key_F12));
        QTest::keyClick(window.get(), Qt::Key_F12);
        QCOMPARE(newRuns.count(), 2);
    }

    void toolbarsAreFixedUnlessTheSettingsFreeThemAndTheLookIsAStyle() {
        auto fixed = makeWindow();
        QVERIFY(!fixed->findChild<QToolBar*>("SpTBXToolbar5")->isMovable());

        writeFile(programFolder() / "Setting.ini",
                  "[Option]\r\nFixToolbar=0\r\nTBXTheme=Windows\r\n");
        auto free = makeWindow();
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
        window->project().settings().Title = "Changed";
        window->project().setModified();
        QCOMPARE(modifiedPanel->text(), QStringLiteral("編集済み"));
        m_prompts->answers = {Answer::Cancel};
        QVERIFY(!window->close());
        QCOMPARE(m_prompts->questions, QStringList{kCloseQuestion});
        QVERIFY(window->isVisible());
        QVERIFY(window->project().isOpen());
        QVERIFY(window->project().modified());

        m_prompts->answers = {Answer::No};
        QVERIFY(window->close());
        QCOMPARE(readFile(sample), before);
        QVERIFY(fs::exists(programFolder() / "Settings"));
    }

    void closingWithYesSavesAndNoCloseInfoNeverAsks() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        window->openProject(sample);
        window->show();
        window->project().settings().Title = "Saved";
        window->project().setModified();
        m_prompts->answers = {Answer::Yes};
        QVERIFY(window->close());
        QVERIFY(readFile(sample).find("Title=Saved\r\n") != std::string::npos);

        writeFile(programFolder() / "Setting.ini", "[Option]\r\nNoCloseInfo=1\r\n");
        const std::string before = readFile(sample);
        auto quiet = makeWindow();
        quiet->openProject(sample);
        quiet->show();
        quiet->project().settings().Title = "Lost";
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

        m_prompts->answers = {Answer::Cancel};
        window->openProject(second);
        QCOMPARE(m_prompts->questions, QStringList{kOpenQuestion});
        QCOMPARE(window->project().file(), first);
        QCOMPARE(readFile(programFolder() / "Settings" / "ReOpen.db"), first.string() + "\r\n");

        // Yes saves the open project, then opens the other.
        window->project().settings().Title = "Kept";
        m_prompts->answers = {Answer::Yes};
        window->openProject(second);
        QCOMPARE(window->project().file(), second);
        QVERIFY(readFile(first).find("Title=Kept\r\n") != std::string::npos);
        QCOMPARE(readFile(programFolder() / "Settings" / "ReOpen.db"),
                 second.string() + "\r\n" + first.string() + "\r\n");

        // The same project again still asks, and reloads from disk.
        window->project().settings().Title = "Dropped";
        m_prompts->answers = {Answer::No};
        window->openProject(second);
        QCOMPARE(m_prompts->questions.size(), 3);
        QCOMPARE(window->windowTitle(), QStringLiteral("Corvinel サンプルヘルプ"));
    }

    void theRecentMenuListsExistingProjectsByListPositionAndOpensThem() {
        const fs::path first = copySample("First");
        const fs::path third = copySample("Third");
        writeFile(programFolder() / "Settings" / "ReOpen.db",
                  first.string() + "\r\n/no/such/Gone.cprj\r\n" + third.string() + "\r\n");
        auto window = makeWindow();
        for (const char* menuName : {"RetProjectSubMenu", "RetProjectDropDown"}) {
            auto* menu = window->findChild<QMenu*>(QString::fromLatin1(menuName));
            QVERIFY2(menu, menuName);
            emit menu->aboutToShow();
            QStringList captions;
            for (QAction* entry : menu->actions()) {
                captions << entry->text();
            }
            QCOMPARE(captions, (QStringList{QString::fromStdString("1:" + first.string()),
                                            QString::fromStdString("3:" + third.string())}));
        }
        auto* menu = window->findChild<QMenu*>("RetProjectSubMenu");
        menu->actions().at(1)->trigger();
        QCOMPARE(window->project().file(), third);
    }

    void theOpenCommandOpensTheChosenFile() {
        const fs::path sample = copySample("Sample");
        auto window = makeWindow();
        m_prompts->chosenFile = QString::fromStdString(sample.string());
        window->registry().action("aacOpenProject")->trigger();
        QCOMPARE(window->project().file(), sample);
    }

    void theLayoutOfToolbarsPanelsAndWindowComesBackOnTheNextStart() {
        writeFile(programFolder() / "Settings" / "tbpos.ini", "[Mine]\r\nKept=1\r\n");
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
            QTest::qWait(20);
            QVERIFY(window->close());
        }
        const std::string saved = readFile(programFolder() / "Settings" / "tbpos.ini");
        QVERIFY2(saved.starts_with("[Mine]\r\nKept=1\r\n\r\n"), saved.c_str());
        QVERIFY2(saved.find("[SpTBXToolbar7]\r\nFlortY=0\r\nFlortX=0\r\nFloat=0\r\n") !=
                     std::string::npos,
                 saved.c_str());
        QVERIFY(saved.find("DockName=SpTBXDock4\r\n") != std::string::npos);
        QVERIFY2(
            saved.find("[TBXDockablePanel1]\r\nFlortY=200\r\nFlortX=100\r\n") != std::string::npos,
            saved.c_str());
        QVERIFY(saved.find("DockName=SpTBXMultiDock3\r\n") != std::string::npos);
        QVERIFY(saved.find("[Wnd]\r\nTop=50\r\nLeft=40\r\nWidth=900\r\nHeight=640\r\n") !=
                std::string::npos);

        auto window = makeWindow();
        QCOMPARE(window->toolBarArea(window->findChild<QToolBar*>("SpTBXToolbar7")),
                 Qt::BottomToolBarArea);
        QCOMPARE(window->dockWidgetArea(window->findChild<QDockWidget*>("TBXDockablePanel2")),
                 Qt::RightDockWidgetArea);
        auto* tree = window->findChild<QDockWidget*>("TBXDockablePanel1");
        QVERIFY(tree->isFloating());
        QCOMPARE(tree->geometry(), QRect(100, 200, 300, 400));
        QVERIFY(!window->findChild<QToolBar*>("SpTBXToolbar2")->isVisibleTo(window.get()));
        QVERIFY(window->findChild<QToolBar*>("SpTBXToolbar5")->isVisibleTo(window.get()));
        QCOMPARE(window->geometry(), QRect(40, 50, 900, 640));
    }

    void anUnwritableRecentListIsReportedAndTheProjectStillOpens() {
        const fs::path sample = copySample("Sample");
        writeFile(programFolder() / "Settings", "a file where the folder belongs");
        auto window = makeWindow();
        m_prompts->errors.clear();  // reading the list at start-up failed too
        window->openProject(sample);
        QVERIFY(window->project().isOpen());
        QCOMPARE(window->windowTitle(), QStringLiteral("Corvinel サンプルヘルプ"));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.front().contains(QStringLiteral("Settings")),
                 qPrintable(m_prompts->errors.front()));
    }

    void aFileThatCannotBeReadIsShownWithItsName() {
        const fs::path sample = copySample("Sample");
        fs::remove(sample.parent_path() / "Contents.tdb");
        fs::create_directory(sample.parent_path() / "Contents.tdb");
        auto window = makeWindow();
        window->openProject(sample);
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.front().contains(QStringLiteral("Contents.tdb")),
                 qPrintable(m_prompts->errors.front()));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
