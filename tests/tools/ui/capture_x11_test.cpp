/*
 * Runs the capture tool against a live X11 session, where it grabs global hot keys and captures
 * real windows. initTestCase requires an X session, and the CAPTURE_TEST_DESKTOP variable says a
 * window manager and notification area run, which changes whether the main window hides and
 * whether captured windows carry a frame. Each test builds a Fixture: a shown main window with a
 * tools menu and a CaptureTool writing into a temporary project folder. ModalSteps answers, by
 * object name and in order, the dialogs a capture opens: the rectangle overlay, the picker, the
 * capture dialog and the name box. One-colour windows stand in for other programs so captured
 * pixels can be checked; tests that need xdotool to send keys skip without it.
 */
#include <xcb/xcb.h>

#include <QAction>
#include <QCursor>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "capture_pictures.h"
#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "text/ui/qt_text.h"
#include "tools/ui/capture_dialog.h"
#include "tools/ui/capture_tool.h"
#include "tools/ui/desktop_windows.h"
#include "tools/ui/hot_keys.h"

namespace corvinel::tools::ui {

using testing::child;
using testing::meanDifference;
using testing::ModalSteps;
using testing::ScriptedPrompts;

namespace {

// The key the second client grabs together with Shift in aKeyAnotherProgramHoldsDoesNothing.
constexpr std::uint32_t kPrint = 0xff61;

// A window of one colour standing in for another program's.
std::unique_ptr<QWidget> colouredWindow(QRect place, QColor colour) {
    // Background autofill with the palette colour paints the whole client area, so any pixel
    // inside it can be checked against the colour.
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("front"));
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setGeometry(place);
    window->show();
    return window;
}

// True only when xdotool exits with 0; a failed start or crash also gives false.
bool sendKeys(const char* keys) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("key"), QString::fromLatin1(keys)}) == 0;
}

// The capture dialog's picture, taken and the dialog closed.
ModalSteps::Step keepPicture(QImage& picture) {
    // The step holds a reference, so the QImage must outlive the step's run; reject closes the
    // capture dialog without writing a file.
    return [&picture](QDialog& dialog) {
        picture = static_cast<CaptureDialog&>(dialog).picture();
        dialog.reject();
    };
}

}  // namespace

class CaptureX11Test final : public QObject {
    Q_OBJECT

  private:
    // The tool on a main window with a tools menu, writing into a project folder.
    struct Fixture {
        // The window is shown before the tool is built, and the tool is built last so every member
        // it refers to already exists.
        Fixture() {
            menu = window.menuBar()->addMenu(QStringLiteral("ツール(&T)"));
            command = menu->addAction(QStringLiteral("簡易キャプチャツール"));
            window.setGeometry(40, 40, 400, 300);
            window.show();
            // The tool gets a solid 16x16 icon.
            QPixmap picture(16, 16);
            picture.fill(Qt::darkCyan);
            tool = std::make_unique<CaptureTool>(
                CaptureTool::Places{window, *menu, command}, settings,
                [this] { return text::ui::toPath(project.path()); }, prompts, QIcon(picture),
                [this](core::ui::DialogWithHelp& dialog) { dialog.setPrompts(prompts); });
        }
        QMainWindow window;
        QMenu* menu = nullptr;
        QAction* command = nullptr;
        core::AppSettings settings;
        ScriptedPrompts prompts;
        QTemporaryDir project;
        // Declared last, the tool is destroyed first, before the window, settings, prompts and
        // folder it uses.
        std::unique_ptr<CaptureTool> tool;
    };

    // Set once in initTestCase and read by the tests that expect different results with and
    // without a desktop.
    bool m_desktop = false;  // a window manager and a notification area run

  private slots:
    // Every test needs the session's X11 desktop; with CAPTURE_TEST_DESKTOP set, the notification
    // area must come up within 10 seconds or the whole run fails.
    void initTestCase() {
        QVERIFY(X11Desktop::ofSession().has_value());
        m_desktop = qEnvironmentVariableIsSet("CAPTURE_TEST_DESKTOP");
        if (m_desktop) {
            QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
        }
    }

    void theWindowHidesOnlyWhereTheNotificationAreaHoldsTheTool() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.tool->start();
        // With a notification area the window hides and the tray icon shows; without one the
        // window stays and the menu grows from 1 to 8 entries, the command plus the seven items
        // the tool inserts.
        QCOMPARE(f.window.isVisible(), !m_desktop);
        auto* tray = f.tool->findChild<QSystemTrayIcon*>();
        QCOMPARE(tray != nullptr && tray->isVisible(), m_desktop);
        QCOMPARE(f.menu->actions().size(), m_desktop ? 1 : 8);
        // All four capture keys must be grabbed when no other client holds them.
        QCOMPARE(f.tool->heldHotKeys(),
                 (std::vector<int>{kFullScreenKey, kActiveWindowKey, kRectangleKey, kControlKey}));
        f.tool->end();
        QVERIFY(f.window.isVisible());
        QVERIFY(!tray || !tray->isVisible());
        QCOMPARE(f.menu->actions().size(), 1);
        // Unlike the non-X11 case, ending leaves no message behind.
        QVERIFY(f.prompts.messages.isEmpty());
    }

    // capture is called without start; the expected 1024x768 is the size of the session's screen.
    void aFullScreenCaptureNamedShotWritesTheScreenAndA250By200Copy() {
        Fixture f;
        ModalSteps steps;
        steps.then("TCaptureTool", [](QDialog& dialog) {
            QCOMPARE(static_cast<CaptureDialog&>(dialog).picture().size(), QSize(1024, 768));
            child<QPushButton>(dialog, "SpTBXButton4")->click();
        });
        steps.then("InputBox", [](QDialog& box) {
            static_cast<QInputDialog&>(box).setTextValue(QStringLiteral("shot"));
            box.accept();
        });
        // The capture dialog step writes with SpTBXButton4, then the name box step types shot,
        // giving shot.jpg and the 250x200 shot_s.jpg.
        QVERIFY(steps.runWhile([&] { f.tool->capture(CaptureKind::FullScreen); }));
        QCOMPARE(QImage(f.project.filePath(QStringLiteral("Capture/shot.jpg"))).size(),
                 QSize(1024, 768));
        QCOMPARE(QImage(f.project.filePath(QStringLiteral("Capture/shot_s.jpg"))).size(),
                 QSize(250, 200));
    }

    void aHotKeySentFromOutsideStartsACapture() {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            QSKIP("xdotool is missing");
        }
        Fixture f;
        f.tool->start();
        QImage picture;
        bool seen = false;
        ModalSteps steps;
        steps.then("TCaptureTool", [&](QDialog& dialog) {
            seen = true;
            keepPicture(picture)(dialog);
        });
        // A failing QVERIFY inside the lambda returns only from the lambda; the wait gives the X
        // server time to deliver the grabbed key.
        QVERIFY(steps.runWhile([&] {
            QVERIFY(sendKeys("ctrl+Print"));
            QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
        }));
        QCOMPARE(picture.size(), QSize(1024, 768));
        // Each capture ends the tool unless it is to stay on: the keys go back.
        QVERIFY(!f.tool->isActive());
        QVERIFY(f.window.isVisible());
    }

    void aKeyAnotherProgramHoldsDoesNothing() {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            QSKIP("xdotool is missing");
        }
        // Another program: a second client of the X server holding Shift+Print.
        const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> other(
            xcb_connect(nullptr, nullptr), &xcb_disconnect);
        QVERIFY(!xcb_connection_has_error(other.get()));
        const auto desktop = X11Desktop::ofSession();
        QVERIFY(desktop.has_value());
        GlobalHotKeys otherKeys(X11Desktop{other.get(), desktop->root});
        // The second client grabs Shift with the key first, and grab returns the identifiers it
        // got, here the single 1.
        QCOMPARE(otherKeys.grab({{1, kPrint, Qt::ShiftModifier}}), std::vector<int>{1});

        // NoEndCapture keeps the tool active after a capture, so isActive stays true in any case;
        // the missing kControlKey shows the tool skipped the key already held.
        Fixture f;
        f.settings.NoEndCapture = true;
        f.tool->start();
        QCOMPARE(f.tool->heldHotKeys(),
                 (std::vector<int>{kFullScreenKey, kActiveWindowKey, kRectangleKey}));
        bool seen = false;
        ModalSteps steps;
        steps.then("TControlCaptForm", [&](QDialog& dialog) {
            seen = true;
            dialog.reject();
        });
        // The result is not checked because the picker's step is expected never to run; 700 ms
        // gives a key press time to arrive.
        steps.runWhile([&] {
            QVERIFY(sendKeys("shift+Print"));
            QTest::qWait(700);
        });
        QVERIFY(!seen);
        QVERIFY(f.tool->isActive());
        // otherKeys is destroyed before other, so the grab is released while the second connection
        // is still open.
        otherKeys.release();
    }

    void theActiveWindowIsCapturedWithItsFrame() {
        Fixture f;
        const auto front = colouredWindow({300, 200, 320, 240}, QColor(40, 160, 90));
        front->activateWindow();
        QTRY_VERIFY(front->isActiveWindow());
        QTest::qWait(100);  // painted
        QImage picture;
        ModalSteps steps;
        steps.then("TCaptureTool", keepPicture(picture));
        QVERIFY(steps.runWhile([&] { f.tool->capture(CaptureKind::ActiveWindow); }));
        // A window manager adds a title bar and borders, so only a larger height and at least the
        // client width are required; without one the picture is exactly the client area.
        if (m_desktop) {
            // The window manager's title bar and borders come with it.
            QVERIFY2(
                picture.height() > 240 && picture.width() >= 320,
                qPrintable(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
        } else {
            QCOMPARE(picture.size(), QSize(320, 240));
        }
        // A point at the horizontal centre, 20 pixels above the bottom, lies inside the client
        // area whether or not a frame was captured.
        const QPoint inside(picture.width() / 2, picture.height() - 20);
        QCOMPARE(QColor(picture.pixel(inside)), QColor(40, 160, 90));
    }

    void startingWithAnActiveWindowCaptureTakesTheWindowInFrontOnceTheMainWindowHid() {
        if (!m_desktop) {
            QSKIP("the main window hides only where a notification area holds the tool");
        }
        const auto front = colouredWindow({560, 380, 320, 240}, QColor(160, 40, 120));
        front->activateWindow();
        QTRY_VERIFY(front->isActiveWindow());
        Fixture f;
        f.window.activateWindow();
        QTRY_VERIFY(f.window.isActiveWindow());
        // With Capinfo set to ActiveWindow, start captures at once; the front window's colour in
        // the picture shows the capture waited until the main window hid and the front window
        // became active.
        f.settings.Capinfo = static_cast<int>(core::CaptureStart::ActiveWindow);
        QImage picture;
        ModalSteps steps;
        steps.then("TCaptureTool", keepPicture(picture));
        QVERIFY(steps.runWhile([&] { f.tool->start(); }));
        QVERIFY(picture.height() > 240);
        QCOMPARE(QColor(picture.pixel(picture.width() / 2, picture.height() - 20)),
                 QColor(160, 40, 120));
        QVERIFY(f.window.isVisible());  // back once the capture ended the tool
    }

    void aRectangleDraggedEitherWayGivesTheSamePictureAndEscCancels() {
        Fixture f;
        // Beside the main window, which a window manager raises when a dialog closes.
        const auto front = colouredWindow({500, 350, 400, 300}, QColor(200, 120, 30));
        QVERIFY(QTest::qWaitForWindowExposed(front.get()));
        QTest::qWait(100);
        const auto dragOn = [](QPoint from, QPoint to) {
            return [from, to](QDialog& overlay) {
                QTest::mousePress(&overlay, Qt::LeftButton, {}, from);
                QTest::mouseMove(&overlay, to);
                QTest::mouseRelease(&overlay, Qt::LeftButton, {}, to);
            };
        };
        QImage backwards;
        QImage forwards;
        QImage flat;
        ModalSteps steps;
        // Four captures meet four overlays: three drags, each followed by the capture dialog, and
        // an Escape that cancels the fourth.
        steps.then("TSetCaptureForm", dragOn({750, 550}, {550, 400}))
            .then("TCaptureTool", keepPicture(backwards))
            .then("TSetCaptureForm", dragOn({550, 400}, {750, 550}))
            .then("TCaptureTool", keepPicture(forwards))
            .then("TSetCaptureForm", dragOn({550, 400}, {550, 550}))
            .then("TCaptureTool", keepPicture(flat))
            .then("TSetCaptureForm",
                  [](QDialog& overlay) { QTest::keyClick(&overlay, Qt::Key_Escape); });
        QVERIFY(steps.runWhile([&] {
            for (int i = 0; i < 4; ++i) {
                f.tool->capture(CaptureKind::Rectangle);
            }
        }));
        // Both drags mark 550 to 750 by 400 to 550, a 200x150 area, and must give identical
        // pixels; its point 100,75 is screen 650,475, inside the orange window.
        QCOMPARE(backwards.size(), QSize(200, 150));
        QCOMPARE(meanDifference(backwards, forwards), 0.0);
        QCOMPARE(QColor(backwards.pixel(100, 75)), QColor(200, 120, 30));
        // The drag of zero width must leave flat null.
        QVERIFY(flat.isNull());
    }

    void thePickerCapturesTheWindowItIsLetGoOver() {
        Fixture f;
        const auto front = colouredWindow({560, 420, 300, 200}, QColor(90, 60, 200));
        QVERIFY(QTest::qWaitForWindowExposed(front.get()));
        QTest::qWait(100);
        const QPoint centre = front->geometry().center();
        QImage picture;
        ModalSteps steps;
        steps.then("TControlCaptForm", [centre](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("コントロールキャプチャー"));
            auto* picker = child<QWidget>(dialog, "StartPicker");
            // The cursor is placed on the window's centre before the press, and the release is at
            // the same global point mapped into the picker.
            QCursor::setPos(centre);
            QTest::mousePress(picker, Qt::LeftButton);
            QTest::mouseMove(picker, picker->mapFromGlobal(centre));
            QTest::mouseRelease(picker, Qt::LeftButton, {}, picker->mapFromGlobal(centre));
        });
        steps.then("TCaptureTool", keepPicture(picture));
        // On the second picker the cancel button closes it and no capture dialog follows, so only
        // one picture is kept.
        steps.then("TControlCaptForm", [](QDialog& dialog) {
            child<QPushButton>(dialog, "SpTBXButton2")->click();  // キャンセル: no capture
        });
        QVERIFY(steps.runWhile([&] {
            f.tool->capture(CaptureKind::Control);
            f.tool->capture(CaptureKind::Control);
        }));
        // The picture is the window's 300x200 client area, and its centre pixel has the window's
        // colour.
        QCOMPARE(picture.size(), QSize(300, 200));
        QCOMPARE(QColor(picture.pixel(150, 100)), QColor(90, 60, 200));
    }
};

}  // namespace corvinel::tools::ui

QTEST_MAIN(corvinel::tools::ui::CaptureX11Test)
#include "capture_x11_test.moc"
