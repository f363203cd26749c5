/*
 * Drives the custom tag dialog and the outside editor dialog through widgets found by object name.
 * ModalSteps runs a step on each modal dialog, named by class, that a click opens, and reports
 * whether every step ran. ScriptedPrompts collects error and warning texts instead of showing
 * them. RecordedStarts takes the place of starting a program. CustomTagDialog gets a CustomTagList
 * and a save callback. SourceEditDialog gets the page file, OutsideEditorChoices, a function
 * giving the default editor, and the starter.
 */
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "core/program_folder.h"
#include "editor/outside_editor.h"
#include "editor/ui/custom_tag_dialog.h"
#include "editor/ui/source_edit_dialog.h"
#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"
#include "text/file_error.h"

namespace corvinel::editor::ui {

using corvinel::testing::child;
using corvinel::testing::ModalSteps;
using corvinel::testing::ScriptedPrompts;
using corvinel::testing::sjis;
using corvinel::testing::TempFolder;

namespace {

// Fills the entry dialog and presses OK.
ModalSteps::Step typeEntry(const QString& name, const QString& before, const QString& after) {
    // Checks the title "追加" first, so a step never fills a dialog other than the entry dialog.
    return [=](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("追加"));
        child<QLineEdit>(dialog, "TagNameEdit")->setText(name);
        child<QPlainTextEdit>(dialog, "TagA")->setPlainText(before);
        child<QPlainTextEdit>(dialog, "TagB")->setPlainText(after);
        child<QPushButton>(dialog, "SpTBXButton2")->click();
    };
}

void clickRow(QListWidget& list, int row) {
    // Clicks the middle of the row's rectangle in the viewport, so selection and click handling
    // both run as for a real click.
    const QRect line = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line.center());
}

// Records what a start would have run; a reason makes it fail.
struct RecordedStarts {
    // Every program a start was asked to run, in order.
    QStringList programs;
    // The file passed with each start.
    QStringList files;
    // Empty means every start succeeds, and a text is the reason each start fails.
    std::optional<QString> failure;

    // The starter captures this object, which must outlive any dialog that calls it. It records
    // the call and then returns the failure reason, if one is set.
    ProgramStarter starter() {
        return [this](const QString& program, const QString& file) {
            programs << program;
            files << file;
            return failure;
        };
    }
};

}  // namespace

// QtTest runs each private slot as one test function.
class AuthorDialogsTest final : public QObject {
    Q_OBJECT

  private slots:
    void customTagsAreAddedEditedDeletedAndTheClickedOneIsChosen();
    void cancelWritesNothingAndAFailedWriteKeepsTheDialogOpen();
    void aDoubleClickSavesAndClosesWithTheEntryChosen();
    void theSourceEditDialogStartsOnceThenClosesAndRemembersTheEditor();
    void anEditorThatDoesNotStartIsReportedAndCanBeReplaced();
    void theOptionsEditorStartsTheMomentTheDialogShows();
};

void AuthorDialogsTest::customTagsAreAddedEditedDeletedAndTheClickedOneIsChosen() {
    std::vector<std::vector<CustomTag>> saved;
    CustomTagDialog dialog(CustomTagList({{sjis("既存"), "<i>\r\n", "</i>\r\n"}}), QIcon(),
                           [&saved](const std::vector<CustomTag>& tags) { saved.push_back(tags); });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("カスタムタグ"));
    dialog.show();
    auto& list = *child<QListWidget>(dialog, "TagList");
    QCOMPARE(list.accessibleName(), QStringLiteral("一覧"));
    // Every row of the list is 20 pixels high.
    QCOMPARE(list.visualItemRect(list.item(0)).height(), 20);

    // The two Add clicks each open an entry dialog, and the steps fill them in the order given.
    QVERIFY(ModalSteps()
                .then("TAddCustomTagForm", typeEntry(QStringLiteral("太字"), QStringLiteral("<b>"),
                                                     QStringLiteral("</b>")))
                .then("TAddCustomTagForm",
                      typeEntry(QStringLiteral("段落"), QStringLiteral("<p>\n\n<span>\n"),
                                QStringLiteral("</span></p>")))
                .runWhile([&] {
                    child<QPushButton>(dialog, "AddButton")->click();
                    child<QPushButton>(dialog, "AddButton")->click();
                }));
    // The existing entry plus the two added ones.
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(2)->text(), QStringLiteral("段落"));

    // Edit and delete with nothing selected do nothing.
    child<QPushButton>(dialog, "EditButton")->click();
    child<QPushButton>(dialog, "DeleteButton")->click();
    QCOMPARE(list.count(), 3);

    // The line breaks typed as "\n" are kept as CR LF, and choosing drops only the final one.
    clickRow(list, 2);
    QCOMPARE(dialog.list().chosenBefore(), sjis("<p>\r\n\r\n<span>"));  // one final break dropped
    QCOMPARE(dialog.list().chosenAfter(), std::string("</span></p>"));
    // Edit opens the entry dialog filled with the clicked entry, its texts shown with "\n" line
    // breaks.
    QVERIFY(ModalSteps()
                .then("TAddCustomTagForm",
                      [](QDialog& entry) {
                          QCOMPARE(child<QLineEdit>(entry, "TagNameEdit")->text(),
                                   QStringLiteral("段落"));
                          QCOMPARE(child<QPlainTextEdit>(entry, "TagA")->toPlainText(),
                                   QStringLiteral("<p>\n\n<span>\n"));
                          child<QLineEdit>(entry, "TagNameEdit")->setText(QStringLiteral("P"));
                          child<QPushButton>(entry, "SpTBXButton2")->click();
                      })
                .runWhile([&] { child<QPushButton>(dialog, "EditButton")->click(); }));
    QCOMPARE(list.item(2)->text(), QStringLiteral("P"));
    // Deleting the clicked row 0 leaves its texts chosen, "<i>\r\n" chosen as "<i>".
    clickRow(list, 0);
    child<QPushButton>(dialog, "DeleteButton")->click();
    QCOMPARE(list.count(), 2);
    // The clicked entry's texts stay chosen after it went.
    QCOMPARE(dialog.list().chosenBefore(), std::string("<i>"));

    // SpTBXButton2 accepts the dialog and calls the save callback once, with the whole list. The
    // stored texts keep their final CR LF.
    child<QPushButton>(dialog, "SpTBXButton2")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(saved.size(), std::size_t{1});
    const std::vector<CustomTag> expected = {
        {sjis("太字"), "<b>", "</b>"},
        {"P", "<p>\r\n\r\n<span>\r\n", "</span></p>"},
    };
    QVERIFY(saved.front() == expected);
}

void AuthorDialogsTest::cancelWritesNothingAndAFailedWriteKeepsTheDialogOpen() {
    int saves = 0;
    CustomTagDialog cancelled(CustomTagList(), QIcon(),
                              [&saves](const std::vector<CustomTag>&) { ++saves; });
    cancelled.show();
    QVERIFY(ModalSteps().then("TAddCustomTagForm", typeEntry("x", "<x>", "</x>")).runWhile([&] {
        child<QPushButton>(cancelled, "AddButton")->click();
    }));
    // SpTBXButton3 rejects the dialog, and nothing is saved even though an entry was added.
    child<QPushButton>(cancelled, "SpTBXButton3")->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QCOMPARE(saves, 0);

    ScriptedPrompts prompts;
    // The save callback throws, so the dialog stays open and shows one error that names the file.
    CustomTagDialog failing(
        CustomTagList({{"a", "", ""}}), QIcon(), [](const std::vector<CustomTag>&) {
            throw text::FileError("/ro/Settings/CustomTags.tag", "Read-only file system");
        });
    failing.setPrompts(prompts);
    failing.show();
    child<QPushButton>(failing, "SpTBXButton2")->click();
    QVERIFY(failing.isVisible());
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors.front().contains(QStringLiteral("CustomTags.tag")),
             qPrintable(prompts.errors.front()));

    // A name without a Shift_JIS form is refused in the entry dialog, which stays.
    ScriptedPrompts entryPrompts;
    // "€" has no Shift_JIS form, so OK warns once and leaves the entry dialog open.
    CustomTagEntryDialog entry(CustomTag{});
    entry.setPrompts(entryPrompts);
    entry.show();
    child<QLineEdit>(entry, "TagNameEdit")->setText(QStringLiteral("€"));
    child<QPushButton>(entry, "SpTBXButton2")->click();
    QVERIFY(entry.isVisible());
    QCOMPARE(entryPrompts.warnings.size(), 1);
}

// A double click on a row chooses it, saves once and accepts the dialog in one go.
void AuthorDialogsTest::aDoubleClickSavesAndClosesWithTheEntryChosen() {
    int saves = 0;
    CustomTagDialog dialog(CustomTagList({{"a", "<a>\r\n", ""}, {"b", "<b>\r\n", "</b>\r\n"}}),
                           QIcon(), [&saves](const std::vector<CustomTag>&) { ++saves; });
    dialog.show();
    auto& list = *child<QListWidget>(dialog, "TagList");
    const QPoint at = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(saves, 1);
    QCOMPARE(dialog.list().chosenBefore(), std::string("<b>"));
    QCOMPARE(dialog.list().chosenAfter(), std::string("</b>"));
}

// The ProgramFolder has no user path, so the list and Setting.ini are written in the program
// folder.
void AuthorDialogsTest::theSourceEditDialogStartsOnceThenClosesAndRemembersTheEditor() {
    TempFolder program;
    const core::ProgramFolder folder(program.path());
    program.write("Settings/SelEditor.db", editorListFileBytes({"vi", "gedit"}));
    OutsideEditorChoices choices(folder);
    RecordedStarts starts;
    SourceEditDialog dialog(
        QStringLiteral("/p/tmp1A2B.htm"), choices,
        [] { return QStringLiteral("gnome-text-editor"); }, {}, starts.starter());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("外部エディタでの編集"));
    dialog.show();
    auto& box = *child<QComboBox>(dialog, "EditorSelectBox");
    auto& button = *child<QPushButton>(dialog, "StartEditButton");
    QCOMPARE(box.accessibleName(), QStringLiteral("編集に使うエディタ"));
    QVERIFY(!child<QToolButton>(dialog, "BrowseButton")->accessibleName().isEmpty());
    // With no ActiveEditor set, the box shows what the default editor function returns, while the
    // list still holds two entries.
    QCOMPARE(box.currentText(), QStringLiteral("gnome-text-editor"));  // no ActiveEditor yet
    QCOMPARE(box.count(), 2);

    // "GEDIT" matches "gedit" without regard to case, so the list becomes GEDIT, vi.
    box.setCurrentText(QStringLiteral("GEDIT"));
    // Return presses the default button, StartEditButton.
    QTest::keyClick(&dialog, Qt::Key_Return);  // the default button
    QCOMPARE(starts.programs, QStringList{QStringLiteral("GEDIT")});
    QCOMPARE(starts.files, QStringList{QStringLiteral("/p/tmp1A2B.htm")});
    // After a start the dialog stays open, its button ends the edit, and the editor choice is
    // disabled.
    QVERIFY(dialog.editStarted());
    QVERIFY(dialog.isVisible());
    QCOMPARE(button.text(), QStringLiteral("編集終了(&O)"));
    QVERIFY(!box.isEnabled());
    QVERIFY(!child<QToolButton>(dialog, "BrowseButton")->isEnabled());
    QVERIFY(!child<QLabel>(dialog, "Label1")->isEnabled());
    QCOMPARE(program.read("Settings/SelEditor.db"), editorListFileBytes({"GEDIT", "vi"}));
    QVERIFY(program.read("Setting.ini").find("ActiveEditor=GEDIT\r\n") != std::string::npos);

    // The second click accepts the dialog without starting the editor again.
    button.click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(starts.programs.size(), 1);

    // The next time the box starts with the editor used last.
    OutsideEditorChoices again(folder);
    // ActiveEditor from the last start wins over the default editor function's "no".
    SourceEditDialog next(
        QStringLiteral("/p/x.htm"), again, [] { return QStringLiteral("no"); }, {},
        starts.starter());
    QCOMPARE(child<QComboBox>(next, "EditorSelectBox")->currentText(), QStringLiteral("GEDIT"));
}

// When the start fails, the dialog emits startFailed once and shows an error with the editor and
// the reason. Nothing is remembered, not even a Settings folder, and the choice stays enabled.
void AuthorDialogsTest::anEditorThatDoesNotStartIsReportedAndCanBeReplaced() {
    TempFolder program;
    OutsideEditorChoices choices{core::ProgramFolder(program.path())};
    ScriptedPrompts prompts;
    RecordedStarts starts;
    starts.failure = QStringLiteral("No such file or directory");
    SourceEditDialog dialog(
        QStringLiteral("/p/x.htm"), choices, [] { return QStringLiteral("/no/editor"); }, {},
        starts.starter());
    dialog.setPrompts(prompts);
    QSignalSpy failures(&dialog, &SourceEditDialog::startFailed);
    dialog.show();
    auto& button = *child<QPushButton>(dialog, "StartEditButton");
    button.click();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(prompts.errors,
             QStringList{QStringLiteral(
                 "エディタ「/no/editor」を起動できません: No such file or directory")});
    QVERIFY(!dialog.editStarted());
    QVERIFY(child<QComboBox>(dialog, "EditorSelectBox")->isEnabled());
    QVERIFY(!std::filesystem::exists(program / "Settings"));

    // With the failure cleared, another editor can be picked and started from the same dialog.
    starts.failure.reset();
    child<QComboBox>(dialog, "EditorSelectBox")->setCurrentText(QStringLiteral("kate"));
    button.click();
    QVERIFY(dialog.editStarted());
    QCOMPARE(starts.programs.last(), QStringLiteral("kate"));
}

// startOnShow only records the editor, and the start happens once the dialog is shown.
void AuthorDialogsTest::theOptionsEditorStartsTheMomentTheDialogShows() {
    TempFolder program;
    OutsideEditorChoices choices{core::ProgramFolder(program.path())};
    RecordedStarts starts;
    SourceEditDialog dialog(
        QStringLiteral("/p/x.htm"), choices, [] { return QString(); }, {}, starts.starter());
    dialog.startOnShow(QStringLiteral("/usr/bin/ed"));
    QVERIFY(starts.programs.isEmpty());
    dialog.show();
    // QTRY_COMPARE lets events run while it waits, since the start may come after show() returns.
    QTRY_COMPARE(starts.programs, QStringList{QStringLiteral("/usr/bin/ed")});
    QCOMPARE(child<QPushButton>(dialog, "StartEditButton")->text(), QStringLiteral("編集終了(&O)"));
}

}  // namespace corvinel::editor::ui

// Builds the application and runs every slot of the test class.
QTEST_MAIN(corvinel::editor::ui::AuthorDialogsTest)
#include "author_dialogs_test.moc"
