/*
 * Exercises right-button mouse gestures over a shown, active main window holding the sample
 * project. Presses, moves and wheel turns go through QTest to the window's QWindow, so the
 * application dispatches them as it would real input. init() writes a Setting.ini that maps ↓→ to
 * the move-down command, copies and opens the sample and selects the first root; cleanup()
 * destroys the window. The helpers keep the pointer in m_at, so press, moveBy and release form one
 * stroke only in that order, while the StatusPanel3 label shows the trail.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/main_window.h"
#include "core/project.h"
#include "editor/ui/web_browser.h"
#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "text/sjis.h"

using corvinel::app::ContentTreeView;
using corvinel::app::MainWindow;
using corvinel::testing::child;
namespace core = corvinel::core;
namespace fs = std::filesystem;

namespace {

// Shift JIS bytes for UTF-8 text, used both to write Setting.ini and to compare with node titles.
std::string sjis(const char* utf8) {
    return *corvinel::text::utf8ToSjis(utf8);
}

}  // namespace

// Gestures made with the mouse of the window system over a shown main
// window holding the sample project; "編集(&E)-下へ" is ↓→.
class GesturesTest final : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MainWindow> m_window;
    ContentTreeView* m_tree = nullptr;
    // Last pointer position in window coordinates: press sets it, moveBy advances it, release and
    // wheelUp reuse it.
    QPoint m_at;

    fs::path programFolder() const { return fs::path(m_folder->path().toStdString()); }
    // Events go to the native window, not to a widget, so the application decides which widget
    // receives them, as with a real mouse.
    QWindow* window() const { return m_window->windowHandle(); }
    // The gesture trail; the tests expect it empty when no gesture is under way.
    QString panel() const {
        return m_window->findChild<QLabel*>(QStringLiteral("StatusPanel3"))->text();
    }

    // The window's point over a row of the tree.
    QPoint overRow(int row) const {
        // Row of the top-level model, mapped from the tree's viewport to window coordinates, which
        // is what QTest expects for a QWindow.
        const QModelIndex index = m_tree->model()->index(row, 0);
        return m_tree->viewport()->mapTo(m_window.get(), m_tree->visualRect(index).center());
    }

    void press(QPoint at) {
        m_at = at;
        QTest::mousePress(window(), Qt::RightButton, {}, m_at);
    }
    void moveBy(int dx, int dy) {
        // Moves are relative, so moveBy(0, 45) then moveBy(45, 0) draws a downward stroke followed
        // by a rightward one.
        m_at += QPoint(dx, dy);
        QTest::mouseMove(window(), m_at);
    }
    void release() { QTest::mouseRelease(window(), Qt::RightButton, {}, m_at); }
    void wheelUp() {
        // One notch upward, 120 eighths of a degree, with the right button still held; sendEvent
        // delivers it synchronously.
        QWheelEvent wheel(m_at, window()->mapToGlobal(m_at), {}, {0, 120}, Qt::RightButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window(), &wheel);
    }

    core::TreeNode* firstRoot() { return m_window->project().tree().firstRoot(); }

  private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        // Written before the window is built so the window starts with the ↓→ gesture mapped.
        std::ofstream(programFolder() / "Setting.ini", std::ios::binary)
            << sjis("[Gesture]\r\n編集(&E)-下へ=↓→\r\n");
        const fs::path project = programFolder() / "Project" / "Sample";
        fs::create_directories(project);
        fs::copy(CORVINEL_SAMPLES "/Sample", project, fs::copy_options::recursive);

        m_window =
            std::make_unique<MainWindow>(core::ProgramFolder(programFolder()),
                                         std::make_unique<corvinel::testing::ScriptedPrompts>());
        m_window->openProject(project / "Sample.cprj");
        m_window->show();
        m_window->activateWindow();
        // The gesture needs this window active; the last test shows no gesture starts while
        // another window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_tree = m_window->findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        m_tree->selectNode(firstRoot());
        // At least three top-level rows, so overRow(2) exists.
        QVERIFY(m_tree->model()->rowCount() > 2);
    }

    // The window is destroyed before init() replaces the folder its project lives in.
    void cleanup() { m_window.reset(); }

    void aGestureOverTheTreeShowsItsTrailAndRunsItsCommandWithoutTheTreeSeeingIt() {
        core::TreeNode* moving = firstRoot();
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("StatusPanel3"))->accessibleName(),
                 QStringLiteral("ジェスチャー"));

        press(overRow(2));
        moveBy(0, 45);
        // The trail starts with ■ and gains one arrow per direction; once the strokes match a
        // mapped gesture, the command's name follows in parentheses.
        QCOMPARE(panel(), QStringLiteral("■↓"));
        moveBy(45, 0);
        QCOMPARE(panel(), QStringLiteral("■↓→(下へ)"));
        release();
        QCOMPARE(panel(), QString());

        QTRY_VERIFY(firstRoot() != moving);        // moved down one place
        QCOMPARE(m_tree->selectedNode(), moving);  // the press never selected row 2
        // A short wait gives a queued context menu time to appear if the release had produced one.
        QTest::qWait(20);
        QVERIFY(!QApplication::activePopupWidget());  // and no menu after the gesture
    }

    void aRightClickWithoutMovementStillOpensTheTreeMenuOnItsRow() {
        press(overRow(2));
        // Five pixels record no arrow, so the release counts as a click: the tree's own popup
        // opens and row 2 becomes current.
        moveBy(5, 5);
        release();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget* menu = QApplication::activePopupWidget();
        QCOMPARE(menu, &m_tree->popup());
        QCOMPARE(m_tree->currentIndex().row(), 2);
        menu->close();
        QCOMPARE(panel(), QString());
    }

    void twoWheelTurnsWithTheButtonHeldAreWrittenDown() {
        core::TreeNode* first = firstRoot();
        press(overRow(1));
        // Each upward turn with the button held adds △ to the trail; △△ is mapped to nothing, so
        // the tree keeps its order.
        wheelUp();
        wheelUp();
        QCOMPARE(panel(), QStringLiteral("■△△"));
        release();
        QCOMPARE(panel(), QString());
        QTest::qWait(20);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(firstRoot(), first);  // △△ runs nothing
    }

    // The engine opens its menu at the press on this platform: a gesture
    // keeps it shut, a click still opens it.
    void overTheEditPaneTheMenuOpensForAClickOnly() {
        // The topic is found by its Shift JIS title, opened with Return, and the browser waits
        // until its body holds the page text.
        core::TreeNode* topic = nullptr;
        m_window->project().tree().forEach([&topic](core::TreeNode& node) {
            if (node.text() == sjis("Corvinel について")) {
                topic = &node;
            }
        });
        m_tree->selectNode(topic);
        QTest::keyClick(m_tree, Qt::Key_Return);
        auto* browser =
            m_window->findChild<corvinel::editor::ui::WebBrowser*>(QStringLiteral("EditBrowser"));
        QTRY_VERIFY(browser->bodyHtml().contains(QStringLiteral("デスクトップ")));
        const QPoint center = browser->mapTo(m_window.get(), browser->rect().center());

        press(center);
        moveBy(-45, 0);
        moveBy(0, -45);
        QCOMPARE(panel(), QStringLiteral("■←↑"));
        release();
        QTest::qWait(300);  // the engine answers a press through its own process
        QVERIFY(!QApplication::activePopupWidget());

        // A press and release in place then opens the EditMenu popup.
        press(center);
        release();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("EditMenu"));
        QApplication::activePopupWidget()->close();
    }

    // A one-line edit shows Qt's own menu at the press; it waits as well.
    void overTheEditingPathTheMenuOpensForAClickOnly() {
        auto* field = m_window->findChild<QLineEdit*>(QStringLiteral("ActiveEditFileEditor"));
        const QPoint center = field->mapTo(m_window.get(), field->rect().center());
        press(center);
        moveBy(0, -45);
        QCOMPARE(panel(), QStringLiteral("■↑"));
        release();
        QTest::qWait(20);
        QVERIFY(!QApplication::activePopupWidget());

        // The popup is checked to be still shut after a 20 ms wait with the button down, and open
        // only after the release.
        press(center);
        QTest::qWait(20);
        QVERIFY(!QApplication::activePopupWidget());  // not before the release
        release();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    }

    // The options page reached by keyboard gives "上へ" the gesture ↑, and
    // the window takes it on OK.
    void aGestureSetOnTheOptionsPageRunsOnceConfirmed() {
        // The gesture tab is reached by keyboard: from the first tab, Right pressed count - 1
        // times lands on the last tab, which must be the gesture tab. Tab is pressed at most ten
        // times until MouseList has focus. Every button captioned ↑ is clicked, the entry must
        // then show ↑, and SpTBXButton2 confirms.
        const auto editGestures = [](QDialog& dialog) {
            auto* tabs = child<QTabWidget>(dialog, "PageControl");
            tabs->tabBar()->setFocus();
            for (int i = 0; i < tabs->count() - 1; ++i) {
                QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
            }
            QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("マウスジェスチャー"));
            auto* list = child<QTreeWidget>(dialog, "MouseList");
            for (int i = 0; i < 10 && dialog.focusWidget() != list; ++i) {
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(dialog.focusWidget(), list);
            const auto items =
                list->findItems(QStringLiteral("編集(&E)-上へ"), Qt::MatchExactly, 0);
            QCOMPARE(items.size(), 1);
            list->setCurrentItem(items.front());
            for (auto* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("↑")) {
                    button->click();
                }
            }
            QCOMPARE(items.front()->text(1), QStringLiteral("↑"));
            child<QPushButton>(dialog, "SpTBXButton2")->click();
        };
        QVERIFY(corvinel::testing::ModalSteps().then("TOptionForm", editGestures).runWhile([this] {
            m_window->registry().action(core::CommandId::aacOption).trigger();
        }));

        core::TreeNode* first = firstRoot();
        // The second root is selected; the press over row 2 does not change the selection, so ↑
        // moves that root above the first.
        m_tree->selectNode(m_window->project().tree().nextSibling(*first));
        press(overRow(2));
        moveBy(0, -45);
        QCOMPARE(panel(), QStringLiteral("■↑(上へ)"));
        release();
        QTRY_VERIFY(firstRoot() != first);
    }

    // The dialog is shown without exec, so it is active but not modal.
    void noGestureStartsWhileAnotherWindowIsActive() {
        core::TreeNode* first = firstRoot();
        QDialog dialog(m_window.get());
        dialog.show();
        dialog.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        press(overRow(2));
        moveBy(0, 45);
        moveBy(45, 0);
        // No trail appears and, after release, the tree keeps its order.
        QCOMPARE(panel(), QString());
        release();
        QTest::qWait(20);
        QCOMPARE(firstRoot(), first);
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();  // the tree's own menu, the gesture being off
        }
    }
};

// Generates main with a QApplication running every private slot; the moc include supplies the
// meta-object for GesturesTest.
QTEST_MAIN(GesturesTest)
#include "gestures_test.moc"
