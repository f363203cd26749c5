/*
 * Tests the capture dialog, its JPEG writing and trimming, and the capture tool where no
 * notification area exists, all without a display server's hot keys. Each test that needs the
 * dialog builds a Fixture whose temporary folder stands for the project, so written files land
 * under its Capture folder. A ModalSteps object answers each modal dialog by object name while the
 * given action runs, and ScriptedPrompts answers yes/no questions from a queue while recording
 * questions, warnings and messages. Pictures come from rampsAndBlocks and are compared with
 * meanDifference, whose tolerance of 3.0 absorbs JPEG loss.
 */
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include "capture_pictures.h"
#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "text/ui/qt_text.h"
#include "tools/ui/capture_dialog.h"
#include "tools/ui/capture_tool.h"
#include "tools/ui/jpeg_output.h"
#include "tools/ui/trim_dialog.h"

namespace corvinel::tools::ui {

using testing::child;
using testing::meanDifference;
using testing::ModalSteps;
using testing::rampsAndBlocks;
using testing::ScriptedPrompts;

namespace {

// Types the name into the name box and presses OK.
ModalSteps::Step typeName(const QString& name) {
    return [name](QDialog& dialog) {
        // The step also checks the box's title, label and empty start, so a box opening with a
        // name left from an earlier write fails here instead of being overwritten by setTextValue.
        auto& box = static_cast<QInputDialog&>(dialog);
        QCOMPARE(box.windowTitle(), QStringLiteral("ファイル名"));
        QCOMPARE(box.labelText(), QStringLiteral("ファイル名を入力してください(拡張子不要)"));
        QVERIFY(box.textValue().isEmpty());
        box.setTextValue(name);
        box.accept();
    };
}

// A missing file or one that is not an image loads as a null QImage; the overwrite test relies on
// this to tell that the three-byte "old" file was kept.
QImage fileImage(const QTemporaryDir& project, const char* name) {
    return QImage(project.filePath(QStringLiteral("Capture/") + QString::fromUtf8(name)));
}

// Drags on the trim image from one pixel to another with the left button.
void drag(QWidget& image, QPoint from, QPoint to) {
    QTest::mousePress(&image, Qt::LeftButton, {}, from);
    // Passing through the midpoint gives the image a move event during the drag, not only the
    // press and release.
    QTest::mouseMove(&image, (from + to) / 2);
    QTest::mouseMove(&image, to);
    QTest::mouseRelease(&image, Qt::LeftButton, {}, to);
}

}  // namespace

// Every slot builds its own Fixture or dialogs, so no test sees files, prompts or slider values
// left by another.
class CaptureDialogTest final : public QObject {
    Q_OBJECT

  private:
    // A dialog on the picture writing into the project; prompts answered from the script.
    struct Fixture {
        // The dialog gets a callback, not a path, and it reads project.path() only when called;
        // setPrompts routes the dialog's questions and warnings to the scripted answers.
        explicit Fixture(QImage picture)
            : dialog(std::move(picture), [this] { return text::ui::toPath(project.path()); }) {
            dialog.setPrompts(prompts);
        }
        // project and prompts are declared before dialog so they are built before it and destroyed
        // after it; reordering would give the dialog a prompts object not yet constructed.
        QTemporaryDir project;
        ScriptedPrompts prompts;
        CaptureDialog dialog;
    };

  private slots:
    // Mean channel difference below 3.0 at quality 80 shows the encoder keeps the pixels; the
    // decoded size must equal the picture's 320x240.
    void aJpegKeepsTheSizeAndThePixelsAtTheChosenQuality() {
        const QImage picture = rampsAndBlocks(320, 240);
        const std::string good = jpegBytes(picture, 80);
        const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(good.data()),
                                                static_cast<int>(good.size()), "JPEG");
        QCOMPARE(decoded.size(), picture.size());
        QVERIFY2(meanDifference(decoded, picture) < 3.0,
                 qPrintable(QString::number(meanDifference(decoded, picture))));
        // The quality reaches the encoder: a low one gives a smaller, rougher file.
        const std::string rough = jpegBytes(picture, 5);
        // Quality 5 must give fewer than half the bytes of quality 80 and a larger difference, so
        // the argument cannot be ignored.
        QVERIFY(rough.size() < good.size() / 2);
        const QImage roughImage = QImage::fromData(reinterpret_cast<const uchar*>(rough.data()),
                                                   static_cast<int>(rough.size()), "JPEG");
        QVERIFY(meanDifference(roughImage, picture) > meanDifference(decoded, picture));
        // A null picture yields an empty byte string rather than a file of headers.
        QVERIFY(jpegBytes(QImage(), 80).empty());
    }

    // The boxes start at 250 by 200 whatever the picture's size, with prefix _s and TrackBar1 at
    // 80.
    void theRatioSliderSetsTheBoxesAndThePreviewFollowsThem() {
        Fixture f(rampsAndBlocks(1024, 768));
        auto* width = child<QLineEdit>(f.dialog, "WidthBox");
        auto* height = child<QLineEdit>(f.dialog, "HeightBox");
        auto* preview = child<QLabel>(f.dialog, "ExportImage");
        QCOMPARE(width->text(), QStringLiteral("250"));
        QCOMPARE(height->text(), QStringLiteral("200"));
        QCOMPARE(child<QLineEdit>(f.dialog, "PreFixBox")->text(), QStringLiteral("_s"));
        QCOMPARE(child<QSlider>(f.dialog, "TrackBar1")->value(), 80);
        QCOMPARE(preview->size(), QSize(1024, 768));  // the picture's size until a box changes

        // TrackBar2 gives a percentage of the picture's size: 50 on 1024x768 gives 1024*50/100 =
        // 512 and 768*50/100 = 384, and the preview takes that size.
        child<QSlider>(f.dialog, "TrackBar2")->setValue(50);
        QCOMPARE(width->text(), QStringLiteral("512"));
        QCOMPARE(height->text(), QStringLiteral("384"));
        QCOMPARE(preview->size(), QSize(512, 384));
        // A width that is no size leaves the preview as it was; a valid width then resizes it at
        // once.
        width->setText(QStringLiteral("-1"));  // no size: the preview keeps its width
        QCOMPARE(preview->width(), 512);
        width->setText(QStringLiteral("100"));
        QCOMPARE(preview->width(), 100);
    }

    // SpTBXButton4 writes the picture at full size under the typed name and a copy stretched to
    // the boxes' size under the name plus the prefix _s.
    void writesThePictureAndA250By200CopyUnderTheTypedName() {
        Fixture f(rampsAndBlocks(640, 480));
        ModalSteps steps;
        steps.then("InputBox", typeName(QStringLiteral("shot")));
        QVERIFY(steps.runWhile([&] { child<QPushButton>(f.dialog, "SpTBXButton4")->click(); }));
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        const QImage full = fileImage(f.project, "shot.jpg");
        QCOMPARE(full.size(), QSize(640, 480));
        QVERIFY(meanDifference(full, f.dialog.picture()) < 3.0);
        const QImage reduced = fileImage(f.project, "shot_s.jpg");
        QCOMPARE(reduced.size(), QSize(250, 200));
        QVERIFY(meanDifference(reduced, stretched(f.dialog.picture(), {250, 200})) < 3.0);
        // New file names raise no overwrite question.
        QVERIFY(f.prompts.questions.isEmpty());
    }

    // SpTBXButton5 writes only the full-size file, which the missing 図1_s.jpg at the end confirms.
    void anExistingFileIsReplacedOnlyAfterYesAndNoKeepsTheDialogOpen() {
        Fixture f(rampsAndBlocks(320, 240));
        QDir(f.project.path()).mkpath(QStringLiteral("Capture"));
        QFile old(f.project.filePath(QStringLiteral("Capture/図1.jpg")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        // The first question is answered No: the old file stays and the dialog's result stays
        // Rejected, so it has not closed.
        f.prompts.yesNoAnswers = {false};
        ModalSteps keep;
        keep.then("InputBox", typeName(QStringLiteral("図1")));
        QVERIFY(keep.runWhile([&] { child<QPushButton>(f.dialog, "SpTBXButton5")->click(); }));
        QCOMPARE(f.prompts.questions,
                 QStringList{QStringLiteral(
                     "図1.jpgはすでに存在しています。\n上書き保存してよろしいですか？\n")});
        QVERIFY(fileImage(f.project, "図1.jpg").isNull());  // still "old"
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));

        // Answered Yes, the file is replaced by a 320x240 JPEG and the dialog accepts.
        f.prompts.yesNoAnswers = {true};
        ModalSteps replace;
        replace.then("InputBox", typeName(QStringLiteral("図1")));
        QVERIFY(replace.runWhile([&] { child<QPushButton>(f.dialog, "SpTBXButton5")->click(); }));
        QCOMPARE(fileImage(f.project, "図1.jpg").size(), QSize(320, 240));
        QVERIFY(!QFile::exists(f.project.filePath(QStringLiteral("Capture/図1_s.jpg"))));
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    }

    // TrackBar2 is moved to 40 first so the reset to 100 after the trim can be seen.
    void aTrimKeepsTheMarkedAreaWhicheverWayItWasDragged() {
        Fixture f(rampsAndBlocks(320, 240));
        child<QSlider>(f.dialog, "TrackBar2")->setValue(40);
        // The first drag's question is answered No and the second's Yes, giving the two recorded
        // questions.
        f.prompts.yesNoAnswers = {false, true};
        ModalSteps steps;
        steps.then("TTrimForm", [](QDialog& trim) {
            QCOMPARE(trim.windowTitle(), QStringLiteral("トリミング"));
            auto* image = child<QWidget>(trim, "ExportImage");
            drag(*image, {10, 10}, {200, 200});  // answered No: nothing is cut
            QVERIFY(trim.isVisible());
            // Dragging from 110,70 to 10,20 marks x 10 to 110 and y 20 to 70, a 100x50 area whose
            // top-left pixel is the original's pixel at 10,20.
            drag(*image, {110, 70}, {10, 20});  // bottom right to top left
        });
        QVERIFY(steps.runWhile([&] { child<QPushButton>(f.dialog, "TrimButton")->click(); }));
        QCOMPARE(f.prompts.questions.size(), 2);
        QCOMPARE(f.prompts.questions.last(),
                 QStringLiteral("この範囲を切り取ってよろしいですか？"));
        QCOMPARE(f.dialog.picture().size(), QSize(100, 50));
        QCOMPARE(f.dialog.picture().pixel(0, 0), rampsAndBlocks(320, 240).pixel(10, 20));
        // After a trim the ratio returns to 100 and the boxes and preview take the trimmed size,
        // so the reduced copy below is also 100x50.
        QCOMPARE(child<QSlider>(f.dialog, "TrackBar2")->value(), 100);
        QCOMPARE(child<QLineEdit>(f.dialog, "WidthBox")->text(), QStringLiteral("100"));
        QCOMPARE(child<QLineEdit>(f.dialog, "HeightBox")->text(), QStringLiteral("50"));
        QCOMPARE(child<QLabel>(f.dialog, "ExportImage")->size(), QSize(100, 50));

        // What is written is the trimmed area only.
        ModalSteps write;
        write.then("InputBox", typeName(QStringLiteral("cut")));
        QVERIFY(write.runWhile([&] { child<QPushButton>(f.dialog, "SpTBXButton4")->click(); }));
        const QImage written = fileImage(f.project, "cut.jpg");
        QCOMPARE(written.size(), QSize(100, 50));
        QVERIFY(meanDifference(written, rampsAndBlocks(320, 240).copy(10, 20, 100, 50)) < 3.0);
        QCOMPARE(fileImage(f.project, "cut_s.jpg").size(), QSize(100, 50));
    }

    // The trim dialog is used alone here, with one Yes so that Return accepts.
    void theKeyboardMarksATrimAsTheMouseDoes() {
        TrimDialog trim(rampsAndBlocks(200, 100));
        ScriptedPrompts prompts;
        prompts.yesNoAnswers = {true};
        trim.setPrompts(prompts);
        auto* image = child<QWidget>(trim, "ExportImage");
        trim.show();
        image->setFocus();
        QTest::keyClick(image, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(image, Qt::Key_Down);
        QTest::keyClick(image, Qt::Key_Space);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(image, Qt::Key_Right, Qt::ShiftModifier);
        }
        QTest::keyClick(image, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(image, Qt::Key_Return);
        QCOMPARE(trim.result(), int(QDialog::Accepted));
        // The expected area reads as a cursor starting at 0,0 that moves 10 pixels with Shift and
        // 1 without: it goes to 10,1, Space fixes that corner, three Shift+Right and one
        // Shift+Down end at 40,11, so the area is 30 wide and 10 high.
        QCOMPARE(trim.area(), (PixelRect{10, 1, 30, 10}));
    }

    void refusesNamesThatAreNoFileOfTheCaptureFolderAndAnEmptyPicture() {
        Fixture f(rampsAndBlocks(64, 48));
        // A name leaving the Capture folder, or naming a subfolder in it, is refused with a
        // warning after the name box closes.
        for (const QString& name : {QStringLiteral("../escape"), QStringLiteral("a/b")}) {
            ModalSteps steps;
            steps.then("InputBox", typeName(name));
            QVERIFY(steps.runWhile([&] { child<QPushButton>(f.dialog, "SpTBXButton5")->click(); }));
        }
        child<QLineEdit>(f.dialog, "PreFixBox")->setText(QStringLiteral("☃"));  // no Shift_JIS form
        ModalSteps snowman;
        snowman.then("InputBox", typeName(QStringLiteral("shot")));
        QVERIFY(snowman.runWhile([&] { child<QPushButton>(f.dialog, "SpTBXButton4")->click(); }));
        // Two name warnings and one prefix warning, and the project folder stays empty: not even
        // the Capture folder is made.
        QCOMPARE(f.prompts.warnings.size(), 3);
        QVERIFY(
            QDir(f.project.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));

        // No ModalSteps runs for this click, so if a name box did open the click would not return.
        Fixture empty{QImage()};
        // Refused before the name is asked: no box opens.
        child<QPushButton>(empty.dialog, "SpTBXButton4")->click();
        QCOMPARE(empty.prompts.warnings.size(), 1);
    }

    // This test expects a session without a notification area; the assertion below fails on a
    // desktop that has one.
    void withoutANotificationAreaTheWindowStaysAndItsMenuOffersTheItems() {
        QMainWindow window;
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("ツール(&T)"));
        QAction* command = menu->addAction(QStringLiteral("簡易キャプチャツール"));
        menu->addAction(QStringLiteral("Bodyソースの直接編集"));
        core::AppSettings settings;
        ScriptedPrompts prompts;
        // An empty project path is enough because nothing is captured; the last callback gives
        // every help dialog the scripted prompts.
        CaptureTool tool(
            {window, *menu, command}, settings, [] { return std::filesystem::path(); }, prompts,
            QIcon(), [&](core::ui::DialogWithHelp& d) { d.setPrompts(prompts); });
        window.show();
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        // Separators read as "-" so the expected list shows where the tool inserted them.
        const auto captions = [menu] {
            QStringList list;
            for (QAction* entry : menu->actions()) {
                list << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
            }
            return list;
        };

        tool.start();
        QVERIFY(tool.isActive());
        QVERIFY(window.isVisible());
        // Starting inserts the capture items, a separator, the stop item and another separator
        // right after the command, before the menu's existing item.
        QCOMPARE(captions(),
                 (QStringList{QStringLiteral("簡易キャプチャツール"),
                              QStringLiteral("全画面キャプチャ(Ctrl+PrintScreen)"),
                              QStringLiteral("アクティブウインドウキャプチャ(PrintScreen)"
                                             "(ホットキーで実行しないと失敗します)"),
                              QStringLiteral("矩形キャプチャ(Alt+PrintScreen)"),
                              QStringLiteral("コントロールキャプチャ(Shift+PrintScreen)"),
                              QStringLiteral("-"), QStringLiteral("キャプチャ中止"),
                              QStringLiteral("-"), QStringLiteral("Bodyソースの直接編集")}));
        // The third entry, the active window capture, is disabled.
        QVERIFY(!menu->actions().at(2)->isEnabled());
        // Not on X11: said once, the menu's items still work.
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(tool.heldHotKeys().empty());

        // Index 6 is the stop item in the list above; stopping removes everything the tool
        // inserted, leaving the two original entries.
        menu->actions().at(6)->trigger();  // キャプチャ中止
        QVERIFY(!tool.isActive());
        QCOMPARE(captions().size(), 2);
        tool.start();
        // A second start adds no message.
        QCOMPARE(prompts.messages.size(), 1);
        tool.end();
        QVERIFY(window.isVisible());
    }
};

}  // namespace corvinel::tools::ui

QTEST_MAIN(corvinel::tools::ui::CaptureDialogTest)
#include "capture_dialog_test.moc"
