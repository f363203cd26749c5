/*
 * Drives the program's modal dialogs from a main window opened on a copy of the sample project,
 * and checks what each dialog shows and what it leaves behind in the project, in Setting.ini or in
 * the action registry once it closes. Each test queues a callback per dialog object name in a
 * ModalSteps, then triggers a command through the registry inside runWhile, so the callback acts
 * while the dialog is modal and closes it with one of its buttons. Widgets are found by object
 * name with child(), which stops the whole run when a name is absent. init() gives every test a
 * fresh temporary program folder, so settings files and project copies do not carry over from one
 * test to the next.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/main_window.h"
#include "core/help_pages.h"
#include "core/project.h"
#include "core/ui/dialog_with_help.h"
#include "core/ui/project_settings_dialog.h"
#include "core/ui/user_prompts.h"
#include "support/modal_steps.h"
#include "text/ini_file.h"
#include "text/sjis.h"

using corvinel::app::MainWindow;
namespace core = corvinel::core;
namespace fs = std::filesystem;

namespace {

// Prompts that answer No or false to every question and choose no project file, help file or
// folder, so any command that asks takes its refusing branch; only error texts are kept, in
// errors, for the tests to read.
class NoPrompts final : public corvinel::core::ui::UserPrompts {
  public:
    // Each text passed to showError, in call order; nothing ever clears it.
    QStringList errors;
    // No, not Cancel: a command that asks whether to save goes on without saving rather than
    // stopping.
    corvinel::core::ui::Answer askYesNoCancel(const QString&) override {
        return corvinel::core::ui::Answer::No;
    }
    bool askYesNo(const QString&) override { return false; }
    void showError(const QString& text) override { errors << text; }
    void showMessage(const QString&) override {}
    void showWarning(const QString&) override {}
    bool askOkCancel(const QString&) override { return false; }
    std::optional<QString> chooseProjectFile() override { return std::nullopt; }
    std::optional<QString> chooseHelpToImport() override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&) override { return std::nullopt; }
};

using corvinel::testing::ModalSteps;

// Looks up a widget by object name among all descendants of parent, not only direct children. An
// absent name ends the test binary with qFatal instead of failing one test, because every caller
// dereferences the result at once. When two widgets share a name, findChild returns one of them.
template <typename Widget>
Widget* child(QWidget& parent, const char* name) {
    auto* found = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("no %s", name);
    }
    return found;
}

// The click is delivered synchronously, so when the button opens a modal dialog this call returns
// only after that dialog has closed; timers queued beforehand are how the tests reach such nested
// dialogs.
void click(QDialog& dialog, const char* button) {
    child<QPushButton>(dialog, button)->click();
}

// Project strings are stored as Shift JIS bytes; converting them lets them compare with Japanese
// literals written in the source.
QString utf8(std::string_view sjis) {
    return QString::fromStdString(corvinel::text::sjisToUtf8(sjis));
}

// The help pages a tabbed dialog's help button asks for, one per tab in turn.
QStringList helpPagesOfEachTab(QDialog& dialog) {
    QStringList pages;
    // A dialog that is not a DialogWithHelp gives an empty list, which then fails the comparison
    // with the expected pages instead of crashing here.
    auto* withHelp = qobject_cast<corvinel::core::ui::DialogWithHelp*>(&dialog);
    if (withHelp == nullptr) {
        return pages;
    }
    // Every helpRequested signal appends its page, so the list order is the order in which the
    // help button was pressed.
    QObject::connect(withHelp, &corvinel::core::ui::DialogWithHelp::helpRequested, &dialog,
                     [&pages](const QString& page) { pages << page; });
    auto* tabs = child<QTabWidget>(dialog, "PageControl");
    // Each tab is made current before SpTBXButton1 is clicked, so the page recorded belongs to
    // that tab; the options dialog, with its six tabs, yields six entries.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        click(dialog, "SpTBXButton1");
    }
    return pages;
}

// Turns a fixed array of page names into a QStringList so that it compares directly with what
// helpPagesOfEachTab collected.
template <std::size_t N>
QStringList pagesOf(const std::array<std::string_view, N>& targets) {
    QStringList pages;
    for (const std::string_view target : targets) {
        // Data and size are passed explicitly, so a view that is not null-terminated still
        // converts exactly.
        pages << QString::fromLatin1(target.data(), static_cast<qsizetype>(target.size()));
    }
    return pages;
}

// Whole file as raw bytes; binary mode keeps CRLF line ends as written. A file that cannot be
// opened reads as an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

class DialogsTest final : public QObject {
    Q_OBJECT

  private:
    // The program folder of the running test; init() replaces it, and the old QTemporaryDir
    // removes its folder when destroyed.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Points into the prompts owned by the window made by the last openSample call, so it is only
    // valid while that window lives.
    NoPrompts* m_prompts = nullptr;

    fs::path programFolder() const { return fs::path(m_folder->path().toStdString()); }

    // Copies the sample tree into Project/Sample under the program folder and opens Sample.cprj in
    // a new window that owns a fresh NoPrompts. fs::copy without an overwrite option throws on
    // files that already exist, so this is called once per test.
    std::unique_ptr<MainWindow> openSample() {
        const fs::path target = programFolder() / "Project" / "Sample";
        fs::create_directories(target);
        fs::copy(CORVINEL_SAMPLES "/Sample", target, fs::copy_options::recursive);
        auto prompts = std::make_unique<NoPrompts>();
        m_prompts = prompts.get();
        auto window =
            std::make_unique<MainWindow>(core::ProgramFolder(programFolder()), std::move(prompts));
        window->openProject(target / "Sample.cprj");
        return window;
    }

    // The window's content tree view, found by its object name.
    static corvinel::app::ContentTreeView& tree(MainWindow& window) {
        return *child<corvinel::app::ContentTreeView>(window, "ContentTree");
    }

    // The action is triggered inside steps.runWhile so that the callbacks queued in steps act on
    // the modal dialogs the command opens; runWhile's result is verified, and a failing QVERIFY
    // returns from this helper only.
    static void trigger(MainWindow& window, ModalSteps& steps, core::CommandId command) {
        QVERIFY(steps.runWhile([&] { window.registry().action(command).trigger(); }));
    }

  private slots:
    void init() {
        // Each test gets an empty program folder: no Setting.ini, no Project copies.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void aNewTopicTakesTheDialogsFieldsAndTheKeywordFollowsTheTitle() {
        auto window = openSample();
        core::Project& project = window->project();
        // The dialog proposes IDH_HELP followed by this counter, e.g. a counter of 12 shows
        // IDH_HELP12; creating the topic raises it by one, which is checked after the dialog
        // closes.
        const std::int32_t counter = project.settings().ContextUpdate;
        // With the first root selected, the new topic is created under that header.
        tree(*window).selectNode(project.tree().firstRoot());  // a header
        ModalSteps steps;
        steps.then("TNewTopicForm", [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("新規トピック"));
            QCOMPARE(child<QLineEdit>(dialog, "ContextEdit")->text(),
                     QStringLiteral("IDH_HELP%1").arg(counter));
            // The BookEdit check box is expected to be disabled for this header selection.
            QVERIFY(!child<QCheckBox>(dialog, "BookEdit")->isEnabled());
            auto* create = child<QPushButton>(dialog, "SpTBXButton4");
            // Create stays disabled while the title field is empty.
            QVERIFY(!create->isEnabled());
            // Typed character by character: the key field follows the title on every change, and
            // the next lines show setText triggers the same follow-up.
            QTest::keyClicks(child<QLineEdit>(dialog, "TopicEdit"), QStringLiteral("Intro"));
            QCOMPARE(child<QLineEdit>(dialog, "KeyEdit")->text(), QStringLiteral("Intro"));
            child<QLineEdit>(dialog, "TopicEdit")->setText(QStringLiteral("新しい話"));
            QCOMPARE(child<QLineEdit>(dialog, "KeyEdit")->text(), QStringLiteral("新しい話"));
            // With the key cleared the create button is disabled again, so both title and key are
            // needed; setting a key afterwards gives it a value different from the title.
            child<QLineEdit>(dialog, "KeyEdit")->clear();
            QVERIFY(!create->isEnabled());
            child<QLineEdit>(dialog, "KeyEdit")->setText(QStringLiteral("鍵"));
            // The combo index is stored unchanged as the item's ImageIndex, checked below as 5.
            child<QComboBox>(dialog, "SpTBXComboBox1")->setCurrentIndex(5);
            create->click();  // as a child of the header
        });
        trigger(*window, steps, core::CommandId::aacNewTopic);
        const core::TreeNode* header = project.tree().firstRoot();
        // The new node is the header's last child, after the children it already had.
        const core::TreeNode* added = header->child(header->childCount() - 1);
        QCOMPARE(utf8(added->item().Name), QStringLiteral("新しい話"));
        QCOMPARE(utf8(added->item().KeyWord), QStringLiteral("鍵"));
        QCOMPARE(added->item().ImageIndex, 5);
        QCOMPARE(project.settings().ContextUpdate, counter + 1);
        // Creating a topic also writes its file, named by FileName, into the project folder.
        QVERIFY(fs::exists(project.folder() / added->item().FileName.bytes()));

        // Cancel adds nothing and keeps the counter.
        ModalSteps cancel;
        // The new-header command opens the same TNewTopicForm; SpTBXButton2 cancels it.
        cancel.then("TNewTopicForm", [](QDialog& dialog) { click(dialog, "SpTBXButton2"); });
        trigger(*window, cancel, core::CommandId::aacNewHeader);
        QCOMPARE(project.settings().ContextUpdate, counter + 1);
    }

    void editChangesTheSelectedNodesFieldsThroughOneOkButton() {
        auto window = openSample();
        core::Project& project = window->project();
        core::TreeNode* node = project.tree().firstRoot()->child(0);
        // Kept to check that editing a topic renames neither the node's file nor the file name
        // stored in the item.
        const std::string fileName = node->item().FileName.bytes();
        tree(*window).selectNode(node);
        // Cleared so the check afterwards shows the edit itself marked the project modified.
        project.setModified(false);
        ModalSteps steps;
        steps.then("TNewTopicForm", [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("編集"));
            // In edit mode SpTBXButton1 is hidden and the create button, SpTBXButton4, reads OK.
            QVERIFY(child<QPushButton>(dialog, "SpTBXButton1")->isHidden());
            auto* ok = child<QPushButton>(dialog, "SpTBXButton4");
            QCOMPARE(ok->text(), QStringLiteral("OK(&O)"));
            QCOMPARE(child<QLineEdit>(dialog, "TopicEdit")->text(), utf8(node->item().Name));
            child<QLineEdit>(dialog, "TopicEdit")->setText(QStringLiteral("改題"));
            // The context number is entered as text and stored as the string "777".
            child<QLineEdit>(dialog, "ContextNumEdit")->setText(QStringLiteral("777"));
            ok->click();
        });
        trigger(*window, steps, core::CommandId::aaEditTopic);
        QCOMPARE(utf8(node->text()), QStringLiteral("改題"));
        // The keyword follows the new title here too, as no separate key was entered.
        QCOMPARE(utf8(node->item().KeyWord), QStringLiteral("改題"));
        QCOMPARE(node->item().ContextNumber, std::string("777"));
        QCOMPARE(node->item().FileName, fileName);
        QVERIFY(project.modified());
    }

    void projectSettingsOkStoresTheFieldsAndTheWindowShapedByEye() {
        auto window = openSample();
        core::Project& project = window->project();
        // Cleared so that modified() afterwards reflects only what OK stored.
        project.setModified(false);
        ModalSteps steps;
        steps.then("TProjectSetForm", [](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("プロジェクトの設定"));
            // The dialog opens on its first tab.
            QCOMPARE(child<QTabWidget>(dialog, "PageControl")->currentIndex(), 0);
            // The combo index is stored unchanged as settings().HelpType, checked as 3 after OK.
            child<QComboBox>(dialog, "HelpType")->setCurrentIndex(3);
            child<QLineEdit>(dialog, "TitleEdit")->setText(QStringLiteral("新しい題"));
            child<QCheckBox>(dialog, "GenTitleNameCheck")->setChecked(true);
            auto* search = child<QCheckBox>(dialog, "WebHelpSearchCheck");
            // The check box carries an accessible name and starts unchecked for the sample.
            QCOMPARE(search->accessibleName(), QStringLiteral("Webヘルプに全文検索を付ける"));
            QVERIFY(!search->isChecked());
            search->setChecked(true);
            child<QTabWidget>(dialog, "PageControl")->setCurrentIndex(1);
            // SpTBXButton5 opens a modal WindowSizeDialog and its click does not return until that
            // closes; this timer fires inside the nested event loop 20 ms later, sets the
            // navigation width to 250 and closes the sizer with its SpTBXButton1, after which the
            // PainWidth spin box shows 250.
            QTimer::singleShot(20, [] {
                auto* sizer = qobject_cast<corvinel::core::ui::WindowSizeDialog*>(
                    QApplication::activeModalWidget());
                QVERIFY(sizer);
                QCOMPARE(sizer->windowTitle(), QStringLiteral("HTMLHelp"));
                sizer->setNavWidth(250);
                click(*sizer, "SpTBXButton1");
            });
            click(dialog, "SpTBXButton5");
            QCOMPARE(child<QSpinBox>(dialog, "PainWidth")->value(), 250);
            // SpTBXButton2 is OK: all fields, including the width from the sizer, reach the
            // settings only now.
            click(dialog, "SpTBXButton2");
        });
        trigger(*window, steps, core::CommandId::aaSettingProject);
        QVERIFY(project.modified());
        QCOMPARE(project.settings().HelpType, 3);
        QCOMPARE(utf8(project.settings().Title), QStringLiteral("新しい題"));
        QVERIFY(project.settings().GenNameTitle);
        QVERIFY(project.settings().WebHelpSearch);
        QCOMPARE(project.settings().NavWidth, 250);

        // Second round: the combo is changed but SpTBXButton3 cancels, so HelpType stays 3 and the
        // project stays unmodified.
        project.setModified(false);
        ModalSteps cancel;
        cancel.then("TProjectSetForm", [](QDialog& dialog) {
            child<QComboBox>(dialog, "HelpType")->setCurrentIndex(0);
            click(dialog, "SpTBXButton3");
        });
        trigger(*window, cancel, core::CommandId::aaSettingProject);
        QVERIFY(!project.modified());
        QCOMPARE(project.settings().HelpType, 3);
    }

    void contextIdsAreEditedWithF2AndStoredOnlyOnOk() {
        auto window = openSample();
        core::Project& project = window->project();
        // The second node that forEach visits; the check below relies on the editor listing nodes
        // in that same order, so row 1 of its list is this node.
        core::TreeNode* second = nullptr;
        int seen = 0;
        project.tree().forEach([&](core::TreeNode& node) {
            if (++seen == 2) {
                second = &node;
            }
        });
        // Builds the callback for the context-ID editor: row 1 is made current and F2 opens
        // TContextEdForm modally. The timer queued before the key press fires inside that dialog's
        // loop, enters the number and presses SpTBXButton2; then row 1 shows the number and the
        // list dialog closes with closeList.
        const auto editSecondTo = [](const QString& number, const char* closeList) {
            return [number, closeList](QDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("コンテキストIDエディタ"));
                auto* list = child<QTreeWidget>(dialog, "ListView1");
                list->setFocus();
                list->setCurrentItem(list->topLevelItem(1));
                QTimer::singleShot(20, [number] {
                    auto* edit = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    QCOMPARE(edit->objectName(), QStringLiteral("TContextEdForm"));
                    child<QLineEdit>(*edit, "ConNumEdit")->setText(number);
                    click(*edit, "SpTBXButton2");
                });
                QTest::keyClick(list, Qt::Key_F2);
                QCOMPARE(list->topLevelItem(1)->text(1), number);
                click(dialog, closeList);
            };
        };
        // The node's number before any edit, to show the cancelled round changes nothing.
        const std::string before = second->item().ContextNumber.bytes();
        project.setModified(false);
        ModalSteps cancel;
        // Closing the list with SpTBXButton3 discards the edit made inside it: number unchanged,
        // project unmodified.
        cancel.then("TEditContextID", editSecondTo(QStringLiteral("30000"), "SpTBXButton3"));
        trigger(*window, cancel, core::CommandId::aaContextIDMap);
        QCOMPARE(second->item().ContextNumber.bytes(), before);
        QVERIFY(!project.modified());

        ModalSteps ok;
        // Closing with SpTBXButton2 stores the number in the node and marks the project modified.
        ok.then("TEditContextID", editSecondTo(QStringLiteral("20000"), "SpTBXButton2"));
        trigger(*window, ok, core::CommandId::aaContextIDMap);
        QCOMPARE(second->item().ContextNumber, std::string("20000"));
        QVERIFY(project.modified());
    }

    void optionsOkWritesSettingIniAndAppliesTheShortcutAtOnce() {
        auto window = openSample();
        const fs::path settingFile = programFolder() / "Setting.ini";
        // A Shift JIS Setting.ini with one hot key is written and read in through loadAppSettings,
        // so the options dialog starts from a known file; original keeps its exact bytes for the
        // cancel check.
        std::ofstream(settingFile, std::ios::binary) << corvinel::text::sjisLiteral(
            "[HotKey]\r\nファイル(&F)-新規プロジェクト=Ctrl+Shift+N\r\n");
        window->loadAppSettings();
        const std::string original = readFile(settingFile);

        // Callback for the options dialog: tab 4 holds the hot keys. The open-project entry is
        // found by exact caption in column 0 and starts at Ctrl+O; pressing Ctrl+Shift+O in
        // HotKey1 makes the list read "Shift+Ctrl+O", in that modifier order. FixToolbar is
        // unchecked, then the dialog closes with closeWith.
        const auto editOpenShortcut = [](const char* closeWith) {
            return [closeWith](QDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("オプション"));
                QCOMPARE(child<QTabWidget>(dialog, "PageControl")->count(), 6);
                child<QTabWidget>(dialog, "PageControl")->setCurrentIndex(4);
                auto* list = child<QTreeWidget>(dialog, "HotKeyList");
                const auto items = list->findItems(
                    QStringLiteral("ファイル(&F)-プロジェクトを開く"), Qt::MatchExactly, 0);
                QCOMPARE(items.size(), 1);
                list->setCurrentItem(items.front());
                auto* key = child<QLineEdit>(dialog, "HotKey1");
                QCOMPARE(key->text(), QStringLiteral("Ctrl+O"));
                QTest::keyClick(key, Qt::Key_O, Qt::ShiftModifier | Qt::ControlModifier);
                QCOMPARE(items.front()->text(1), QStringLiteral("Shift+Ctrl+O"));
                child<QCheckBox>(dialog, "FixToolbar")->setChecked(false);
                click(dialog, closeWith);
            };
        };
        ModalSteps cancel;
        cancel.then("TOptionForm", editOpenShortcut("SpTBXButton3"));
        trigger(*window, cancel, core::CommandId::aacOption);
        // Cancel must leave Setting.ini byte for byte as it was.
        QCOMPARE(readFile(settingFile), original);

        ModalSteps ok;
        ok.then("TOptionForm", editOpenShortcut("SpTBXButton2"));
        trigger(*window, ok, core::CommandId::aacOption);
        // After OK the file keeps the entry it had, holds the new one as the text the list showed,
        // and stores FixToolbar as 0.
        const auto written = corvinel::text::IniFile::load(settingFile);
        QCOMPARE(
            written.value("HotKey", corvinel::text::sjisLiteral("ファイル(&F)-新規プロジェクト")),
            std::optional<std::string>("Ctrl+Shift+N"));
        QCOMPARE(
            written.value("HotKey", corvinel::text::sjisLiteral("ファイル(&F)-プロジェクトを開く")),
            std::optional<std::string>("Shift+Ctrl+O"));
        QCOMPARE(written.value("Option", "FixToolbar"), std::optional<std::string>("0"));
        // The action's shortcut changes at once; QKeySequence compares key combinations, so
        // "Ctrl+Shift+O" equals the stored "Shift+Ctrl+O".
        QCOMPARE(window->registry().action(core::CommandId::aacOpenProject).shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+O")));
        QVERIFY(!window->appSettings().FixToolbar);
    }

    void anUnwritableSettingIniKeepsTheOptionsOpenWithItsName() {
        auto window = openSample();
        QString message;
        ModalSteps steps;
        steps.then("TOptionForm", [this, &message](QDialog& dialog) {
            // A folder where the file should be: nobody, root included, writes it.
            fs::create_directories(programFolder() / "Setting.ini" / "x");
            // Writing Setting.ini fails because a folder holds its name; the message box that
            // failure raises is modal, so this timer, queued before OK, captures its text and
            // accepts it.
            QTimer::singleShot(20, [&message] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    message = box->text();
                    box->accept();
                }
            });
            // After the failed write the options dialog is expected to stay open, so nothing
            // entered is lost; the folder is then removed and Cancel closes the dialog.
            click(dialog, "SpTBXButton2");
            QVERIFY(dialog.isVisible());
            fs::remove_all(programFolder() / "Setting.ini");
            click(dialog, "SpTBXButton3");
        });
        trigger(*window, steps, core::CommandId::aacOption);
        // The message must name the file that could not be written.
        QVERIFY2(message.contains(QStringLiteral("Setting.ini")), qPrintable(message));
    }

    // The options' shortcut and gesture tabs too open their sections, not the
    // help's start page; each tab its own.
    void eachTabOfTheTabbedDialogsAsksForItsOwnHelpSection() {
        // Each dialog is closed with SpTBXButton3 after its pages are collected.
        auto window = openSample();
        QStringList options;
        QStringList settings;
        ModalSteps steps;
        steps.then("TOptionForm", [&options](QDialog& dialog) {
            options = helpPagesOfEachTab(dialog);
            click(dialog, "SpTBXButton3");
        });
        trigger(*window, steps, core::CommandId::aacOption);
        ModalSteps projectSteps;
        projectSteps.then("TProjectSetForm", [&settings](QDialog& dialog) {
            settings = helpPagesOfEachTab(dialog);
            click(dialog, "SpTBXButton3");
        });
        trigger(*window, projectSteps, core::CommandId::aaSettingProject);
        // Besides matching core's tables, the last options page and the first settings page are
        // compared with literal names, so the tables themselves are pinned too.
        QCOMPARE(options, pagesOf(core::kOptionsTabHelp));
        QCOMPARE(options.last(), QStringLiteral("200512404020781.htm#mges"));
        QCOMPARE(settings, pagesOf(core::kProjectSettingsTabHelp));
        QCOMPARE(settings.first(), QStringLiteral("20051240400562.htm#top"));
    }

    void theApiTesterShowsEachCommandsPageAndCallsNothingWithoutTheEntry() {
        auto window = openSample();
        // Writing a file named Sample.chm into the project folder is expected, after
        // updateCommandStates, to enable the API tester; its content is not read here.
        std::ofstream(window->project().folder() / "Sample.chm") << "chm";
        window->updateCommandStates();
        QVERIFY(window->registry().action(core::CommandId::aacHTMLHelpAPI).isEnabled());
        ModalSteps steps;
        steps.then("TAPITestForm", [](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("APIテスター"));
            auto* list = child<QListWidget>(dialog, "ListBox1");
            auto* pages = child<QStackedWidget>(dialog, "PageControl1");
            // Seven entries; selecting row 3 switches the stacked widget to page 3, whose
            // SpinEdit2 starts at 10000.
            QCOMPARE(list->count(), 7);
            QCOMPARE(list->currentRow(), 0);
            list->setCurrentRow(3);
            QCOMPARE(pages->currentIndex(), 3);
            QCOMPARE(child<QSpinBox>(dialog, "SpinEdit2")->value(), 10000);
            click(dialog, "SpTBXButton3");  // Run: no entry on Linux, the dialog stays
            QVERIFY(dialog.isVisible());
            click(dialog, "SpTBXButton2");
        });
        trigger(*window, steps, core::CommandId::aacHTMLHelpAPI);
    }
};

// Generates main with a QApplication running every private slot; the moc include supplies the
// meta-object for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
