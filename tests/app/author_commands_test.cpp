// The tag menu, the paragraph style box, find and replace, driven as an
// author drives them: through the window's actions and dialogs.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/main_window.h"
#include "core/commands.h"
#include "core/project.h"
#include "editor/ui/editor_workspace.h"
#include "editor/ui/find_dialogs.h"
#include "editor/ui/source_pane.h"
#include "editor/ui/tag_dialogs.h"
#include "editor/ui/web_browser.h"
#include "support/scripted_prompts.h"
#include "text/sjis.h"

using corvinel::app::ContentTreeView;
using corvinel::app::MainWindow;
using corvinel::editor::ui::EditorWorkspace;
namespace core = corvinel::core;
namespace fs = std::filesystem;
using enum corvinel::core::CommandId;

namespace {

// Acts on the next modal window of type Dialog once it is up (the engine's
// own waits run timers, so the poll keeps looking until then).
template <typename Dialog>
void whenShown(QObject* context, std::function<void(Dialog&)> act) {
    // The timer is parented to context so it is deleted with it; it checks every 10 ms until a
    // matching modal window is up, so whenShown must be called before the command that opens the
    // dialog, since that command blocks in the dialog's own loop.
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        // Only the topmost modal widget is looked at, and qobject_cast skips one of another type,
        // so two polls set up together each wait for their own kind of dialog.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        // Stopping before act runs matters: act may click buttons that run nested event loops, and
        // without the stop the timer would fire again and act on the same dialog twice.
        // deleteLater defers the deletion because the timer is still inside its own timeout
        // signal.
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(10);
}

void setField(QWidget& dialog, const char* name, const QString& text) {
    auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    // QVERIFY2 returns from this helper only; the failure is still recorded against the running
    // test, with the field's object name as the message.
    QVERIFY2(field != nullptr, name);
    field->setText(text);
}

void check(QWidget& dialog, const char* name) {
    auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
    QVERIFY2(box != nullptr, name);
    box->setChecked(true);
}

// Captions are matched exactly, mnemonic ampersand included, so "下へ(&D)" has to be passed with its
// "&".
void press(QWidget& dialog, const QString& caption) {
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + caption));
}

}  // namespace

class AuthorCommandsTest final : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MainWindow> m_window;

    fs::path programFolder() const { return fs::path(m_folder->path().toStdString()); }

    // The sample open with the topic "Corvinel について" holding body, in the tab.
    EditorWorkspace& openTopic(const std::string& body, EditorWorkspace::Tab tab) {
        // The sample is copied into the temporary folder so each test edits its own copy;
        // CORVINEL_SAMPLES is a string literal joined to "/Sample" at compile time.
        const fs::path project = programFolder() / "Project/Sample";
        fs::create_directories(project);
        fs::copy(CORVINEL_SAMPLES "/Sample", project, fs::copy_options::recursive);
        m_window =
            std::make_unique<MainWindow>(core::ProgramFolder(programFolder()),
                                         std::make_unique<corvinel::testing::ScriptedPrompts>());
        m_window->openProject(project / "Sample.cprj");
        m_window->show();
        m_window->activateWindow();
        // qFatal rather than QVERIFY, because QVERIFY's plain return cannot compile in a function
        // that returns a reference.
        if (!QTest::qWaitForWindowActive(m_window.get())) {
            qFatal("the window did not become active");
        }
        core::ContentTree& tree = m_window->project().tree();
        core::TreeNode* topic = nullptr;
        tree.forEach([&](core::TreeNode& node) {
            // Node text is Shift_JIS, so it is converted to UTF-8 before comparing with the
            // literal. If several nodes match, the last one visited wins.
            if (corvinel::text::sjisToUtf8(node.text()) == "Corvinel について") {
                topic = &node;
            }
        });
        // The body is stored as Shift_JIS through SjisText, which replaces whatever the sample
        // topic held.
        tree.updateItem(
            *topic, [&](core::TTopicItem& item) { item.Body = corvinel::text::SjisText(body); });
        auto* view = m_window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        view->selectNode(topic);
        // Return on the selected node opens that topic in the editor workspace.
        QTest::keyClick(view, Qt::Key_Return);
        auto* workspace = m_window->findChild<EditorWorkspace*>();
        workspace->setCurrentIndex(tab);
        // The edit tab loads its page asynchronously, so the wait keeps later find and command
        // calls from running against an empty browser.
        if (tab == EditorWorkspace::EditTab &&
            !QTest::qWaitFor([workspace] { return workspace->editBrowser().hasDocument(); })) {
            qFatal("the edit pane loaded no page");
        }
        // Loading the topic may set the modified flag; clearing it here lets every later check see
        // only the command's own effect.
        m_window->project().setModified(false);
        return *workspace;
    }

    void trigger(core::CommandId id) {
        // Enabled states are refreshed before the check, so a command disabled for the current
        // pane fails the test with its name instead of silently doing nothing.
        m_window->updateCommandStates();
        QAction& action = m_window->registry().action(id);
        QVERIFY2(action.isEnabled(), core::commandInfo(id).name);
        action.trigger();
    }

    // The source pane with text, the characters [from, to) selected.
    corvinel::editor::ui::SourcePane& sourceWith(EditorWorkspace& workspace, const QString& text,
                                                 int from, int to) {
        auto& source = workspace.sourcePane();
        source.setText(text);
        source.setSelection(0, from, 0, to);
        // setText counts as an edit, so the flag is cleared again after it.
        m_window->project().setModified(false);
        return source;
    }

  private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }
    void cleanup() { m_window.reset(); }

    void sourceTabCommandsReplaceTheSelectionAsOneUndoableChange() {
        EditorWorkspace& workspace = openTopic("<p>x</p>\r\n", EditorWorkspace::SourceTab);
        auto& source = sourceWith(workspace, QStringLiteral("abc def"), 0, 3);
        trigger(aaBold);
        QCOMPARE(source.text(), QStringLiteral("<b>abc</b> def"));
        QVERIFY(m_window->project().modified());
        // A single undo returns the original text, which shows the wrap went in as one change
        // rather than as separate insertions.
        source.undo();
        QCOMPARE(source.text(), QStringLiteral("abc def"));

        sourceWith(workspace, QStringLiteral("abc"), 0, 3);
        whenShown<corvinel::editor::ui::TableDialog>(this, [](QDialog& dialog) {
            // "x" is not a row count, so the table gets no rows; the expected result shows the
            // selected "abc" is replaced by the empty table.
            setField(dialog, "RowEd", QStringLiteral("x"));
            setField(dialog, "BorderEd", QStringLiteral("thin"));
            dialog.accept();
        });
        trigger(aacInsertTable);
        QCOMPARE(source.text(), QStringLiteral("<table border=\"thin\">\r\n</table>"));

        sourceWith(workspace, QStringLiteral("abc"), 0, 3);
        whenShown<corvinel::editor::ui::ImageDialog>(this, [](QDialog& dialog) {
            setField(dialog, "LinkEdit", QStringLiteral("Capture/a.jpg"));
            dialog.accept();
        });
        trigger(aaImage);
        // The image tag goes in before the selection and keeps "abc", unlike the table case.
        QCOMPARE(source.text(), QStringLiteral("<img src=\"Capture/a.jpg\">abc"));

        // A cancelled dialog changes nothing and leaves the flag.
        sourceWith(workspace, QStringLiteral("abc"), 0, 3);
        whenShown<corvinel::editor::ui::FontDialog>(this, [](QDialog& dialog) { dialog.reject(); });
        trigger(aaEditFont);
        QCOMPARE(source.text(), QStringLiteral("abc"));
        QVERIFY(!m_window->project().modified());
    }

    void theLinkDialogOffersTheTopicTitledAsTheSelection() {
        EditorWorkspace& workspace = openTopic("<p>x</p>\r\n", EditorWorkspace::SourceTab);
        // The six katakana take three UTF-8 bytes each, so 18 covers the whole word; the pane's
        // positions count bytes, not characters.
        auto& source = sourceWith(workspace, QStringLiteral("インストール"), 0, 18);
        QString offered;
        whenShown<corvinel::editor::ui::LinkDialog>(this, [&offered](QDialog& dialog) {
            offered = dialog.findChild<QLineEdit*>(QStringLiteral("LinkEdit"))->text();
            dialog.accept();
        });
        trigger(aaLink);
        // Only the ending is checked, so the test does not depend on which page file the sample
        // gives the "インストール" topic.
        QVERIFY(offered.endsWith(QStringLiteral(".htm")));
        QCOMPARE(source.text(), QStringLiteral("<a href=\"%1\">インストール</a>").arg(offered));
    }

    void aLinkOutsideTheProjectIsRefused() {
        openTopic("<p>x</p>\r\n", EditorWorkspace::SourceTab);
        corvinel::testing::ScriptedPrompts prompts;
        core::ui::PathChooser chooser;
        // A file outside the project folder; the dialog is built directly here so the chooser can
        // be replaced.
        QString picked = QStringLiteral("/etc/hostname");
        chooser.file = [&picked](QWidget*, const QString&, const QString&, bool, const QString&) {
            return std::optional<QString>(picked);
        };
        corvinel::editor::ui::LinkDialog dialog(m_window->project().tree(),
                                                m_window->project().folder(), chooser);
        dialog.setPrompts(prompts);
        auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("BrowseButton"));
        browse->click();
        // The refusal leaves the target empty and raises exactly one warning through the scripted
        // prompts.
        QCOMPARE(dialog.target(), QString());
        QCOMPARE(prompts.warnings.size(), 1);
        // The path goes into Capture and back up with "..", so once resolved it lies inside the
        // project and becomes the relative name "Sample.cprj".
        picked = QString::fromStdString((m_window->project().folder() / "Capture").string()) +
                 QStringLiteral("/../Sample.cprj");
        browse->click();
        QCOMPARE(dialog.target(), QStringLiteral("Sample.cprj"));
    }

    void editTabCommandsGoThroughTheEngineAndMarkTheProject() {
        EditorWorkspace& workspace =
            openTopic("<p>abc def</p>\r\n<p>second</p>\r\n", EditorWorkspace::EditTab);
        auto& browser = workspace.editBrowser();
        QVERIFY(browser.find(QStringLiteral("abc"), true, false, false));
        trigger(aaBold);
        // QTRY polls because the browser engine applies the command asynchronously.
        QTRY_VERIFY(browser.bodyHtml().contains(QStringLiteral("<b>abc</b>")));
        QVERIFY(m_window->project().modified());

        // A new link replaces the one around the selection.
        QVERIFY(browser.find(QStringLiteral("def"), true, false, false));
        // The selection is first wrapped in an old link, so the test can check that the dialog's
        // link replaces it instead of nesting inside it.
        browser.execCommand(QStringLiteral("CreateLink"), QStringLiteral("old.htm"));
        whenShown<corvinel::editor::ui::LinkDialog>(this, [](QDialog& dialog) {
            setField(dialog, "LinkEdit", QStringLiteral("new.htm"));
            dialog.accept();
        });
        trigger(aaLink);
        QVERIFY(browser.bodyHtml().contains(QStringLiteral("href=\"new.htm\"")));
        QVERIFY(!browser.bodyHtml().contains(QStringLiteral("old.htm")));

        // The style box makes the paragraph a heading, without marking the project.
        m_window->project().setModified(false);
        QVERIFY(browser.find(QStringLiteral("second"), true, false, false));
        auto* box = m_window->findChild<QComboBox*>(QStringLiteral("SpHBox"));
        m_window->updateCommandStates();
        QVERIFY(box->isEnabled());
        // setCurrentIndex does not emit textActivated, which Qt sends only on a user's choice, so
        // the signal is emitted by hand to drive the window's handler.
        box->setCurrentIndex(2);
        emit box->textActivated(QStringLiteral("H2"));
        QVERIFY(browser.bodyHtml().contains(QStringLiteral("<h2>second</h2>")));
        QVERIFY(!m_window->project().modified());
    }

    void replaceOnTheEditTabReplacesEveryMatchAsMarkupOrAsksFirst() {
        EditorWorkspace& workspace = openTopic("<p>x y x</p>\r\n", EditorWorkspace::EditTab);
        auto& browser = workspace.editBrowser();
        whenShown<corvinel::editor::ui::ReplaceDialog>(this, [](QDialog& dialog) {
            QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("SelectCheck"))->isVisible());
            setField(dialog, "FindBox", QStringLiteral("x"));
            setField(dialog, "ReplaceBox", QStringLiteral("<b>x</b>"));
            check(dialog, "AllReplace");
            // With AllReplace checked, every "x" in "x y x" becomes markup, which is why exactly
            // two "<b>x</b>" are expected rather than escaped text.
            press(dialog, QStringLiteral("下へ(&D)"));
        });
        trigger(aacRep);
        QCOMPARE(browser.bodyHtml().count(QStringLiteral("<b>x</b>")), 2);

        m_window->project().setModified(false);
        // Without AllReplace, each match is confirmed first; both polls are set up before the
        // trigger, and the type filter sends each to its own window.
        whenShown<corvinel::editor::ui::ReplaceDialog>(this, [](QDialog& dialog) {
            setField(dialog, "FindBox", QStringLiteral("y"));
            setField(dialog, "ReplaceBox", QStringLiteral("z"));
            press(dialog, QStringLiteral("上へ(&U)"));
        });
        whenShown<QMessageBox>(this, [](QMessageBox& box) {
            QCOMPARE(box.text(), QStringLiteral("置き換えてよろしいですか？\n"));
            press(box, QStringLiteral("いいえ(&N)"));
        });
        trigger(aacRep);
        QVERIFY(browser.bodyHtml().contains(QLatin1Char('y')));
        QVERIFY(!browser.bodyHtml().contains(QLatin1Char('z')));
        // Answering No keeps the text, yet the project stays marked; the test pins that behaviour.
        QVERIFY(m_window->project().modified());  // declined, still marked
    }

    void sourceReplaceTakesOneMatchOrEveryMatchInTheSelection() {
        EditorWorkspace& workspace = openTopic("<p>x</p>\r\n", EditorWorkspace::SourceTab);
        // An empty selection at 0 makes a single replace hit the first match only: "a1 a2 a3"
        // becomes "b1 a2 a3".
        auto& source = sourceWith(workspace, QStringLiteral("a1 a2 a3"), 0, 0);
        whenShown<corvinel::editor::ui::ReplaceDialog>(this, [](QDialog& dialog) {
            setField(dialog, "FindBox", QStringLiteral("a"));
            setField(dialog, "ReplaceBox", QStringLiteral("b"));
            press(dialog, QStringLiteral("下へ(&D)"));
        });
        trigger(aacRep);
        QCOMPARE(source.text(), QStringLiteral("b1 a2 a3"));

        // The selection [3, 8) is "a2 a3", so "a1" is left alone. The replacement "ba" holds the
        // search text, and the expected "a1 ba2 ba3" shows the inserted text is not searched
        // again.
        sourceWith(workspace, QStringLiteral("a1 a2 a3"), 3, 8);
        whenShown<corvinel::editor::ui::ReplaceDialog>(this, [](QDialog& dialog) {
            setField(dialog, "FindBox", QStringLiteral("a"));
            setField(dialog, "ReplaceBox", QStringLiteral("ba"));
            check(dialog, "AllReplace");
            check(dialog, "SelectCheck");
            press(dialog, QStringLiteral("下へ(&D)"));
        });
        trigger(aacRep);
        QCOMPARE(source.text(), QStringLiteral("a1 ba2 ba3"));
        QVERIFY(m_window->project().modified());
        // One undo restores all the replacements within the selection.
        source.undo();
        QCOMPARE(source.text(), QStringLiteral("a1 a2 a3"));
    }

    void findNextRepeatsTheLastFindInItsDirection() {
        EditorWorkspace& workspace = openTopic("<p>x</p>\r\n", EditorWorkspace::SourceTab);
        // The cursor sits at 8, the end of "ab ab ab", so an upward search finds the last "ab"
        // first.
        auto& source = sourceWith(workspace, QStringLiteral("ab ab ab"), 8, 8);
        m_window->updateCommandStates();
        // Find next stays disabled until a find has run.
        QVERIFY(!m_window->registry().action(aacFindNext).isEnabled());
        whenShown<QDialog>(this, [](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("TFindForm"));
            dialog.findChild<QComboBox*>(QStringLiteral("FindBox"))
                ->setEditText(QStringLiteral("ab"));
            press(dialog, QStringLiteral("上へ(&U)"));
        });
        trigger(aacFind);
        int line = 0;
        int index = 0;
        source.getCursorPosition(&line, &index);
        QCOMPARE(source.selectedText(), QStringLiteral("ab"));
        const int first = index;
        trigger(aacFindNext);
        source.getCursorPosition(&line, &index);
        // An upward find next must move the cursor before the first match; the message shows the
        // index it reached.
        QVERIFY2(index < first, qPrintable(QString::number(index)));
        QVERIFY(!m_window->project().modified());
    }

    void theCommandsShortcutsWorkInBothPanes() {
        EditorWorkspace& workspace = openTopic("<p>abc</p>\r\n", EditorWorkspace::SourceTab);
        m_window->updateCommandStates();
        // Ctrl+L would cut the line in the source editor's own key map.
        QString opened;
        whenShown<QDialog>(this, [&opened](QDialog& dialog) {
            opened = dialog.objectName();
            dialog.reject();
        });
        workspace.sourcePane().setFocus();
        QTest::keyClick(&workspace.sourcePane(), Qt::Key_L, Qt::ControlModifier);
        // The link form opening, with the source text unchanged, shows the window's shortcut took
        // the key before the editor's line cut.
        QTRY_COMPARE(opened, QStringLiteral("TLinkForm"));
        QCOMPARE(workspace.sourcePane().text(), QStringLiteral("<p>abc</p>\r\n"));

        workspace.setCurrentIndex(EditorWorkspace::EditTab);
        QTRY_VERIFY(workspace.editBrowser().hasDocument());
        m_window->updateCommandStates();
        opened.clear();
        whenShown<QDialog>(this, [&opened](QDialog& dialog) {
            opened = dialog.objectName();
            dialog.reject();
        });
        m_window->activateWindow();  // back from the link dialog
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Key events for the web view go to its focus proxy, so the shortcut is sent there and not
        // to the browser widget itself.
        QWidget* page = workspace.editBrowser().focusProxy();
        page->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), page);
        QTest::keyClick(page, Qt::Key_I, Qt::ControlModifier);
        QTRY_COMPARE(opened, QStringLiteral("TImageAddForm"));
    }

    void userToolsAreListedAtEveryPopupAndStartWithoutAShell() {
        openTopic("<p>x</p>\r\n", EditorWorkspace::SourceTab);
        const fs::path settings = programFolder() / "Settings";
        fs::create_directories(settings);
        const fs::path marker = programFolder() / "ran";
        // The tool's file name holds shell syntax; if a shell ran it, a file named "injected"
        // would appear.
        const fs::path tool = programFolder() / "tool $(touch injected).sh";
        std::ofstream(tool) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
        // owner_all makes the script executable so it can be started directly.
        fs::permissions(tool, fs::perms::owner_all);
        std::ofstream(settings / "tools.db", std::ios::binary)
            << "Run\t" << tool.string() << "\t\r\nNotes\t/tmp/notes.txt\t\r\n";
        auto* menu = m_window->findChild<QMenu*>(QStringLiteral("UserToolSubMenu"));
        QVERIFY(menu->isEnabled());
        // Emitting aboutToShow builds the items without opening the menu on screen.
        emit menu->aboutToShow();
        const auto items = menu->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("1:Run"));
        QCOMPARE(items[1]->text(), QStringLiteral("2:Notes"));
        // remove(' ') drops the space, so the expected tip is "/tmp/notes.txtの実行".
        QCOMPARE(items[1]->statusTip(), QStringLiteral("/tmp/notes.txt の実行").remove(' '));
        items[0]->trigger();
        // The tool runs as its own process, so the test waits for its marker file.
        QTRY_VERIFY(fs::exists(marker));
        QVERIFY(!fs::exists(programFolder() / "injected"));
        // Edited in the meantime: the next popup reads the file again.
        std::ofstream(settings / "tools.db", std::ios::binary) << "Only\t/x\t\r\n";
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test between init and
// cleanup; the .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(AuthorCommandsTest)
#include "author_commands_test.moc"
