// The user tool editor: add, edit, move and delete keep the list in order;
// OK writes it, a failed write keeps the dialog open.
#include "core/ui/user_tool_dialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "text/file_error.h"

using corvinel::core::UserTool;
using corvinel::core::ui::PathChooser;
using corvinel::core::ui::UserToolDialog;
using corvinel::testing::ModalSteps;
using corvinel::text::SjisText;

namespace {

// Builds a tool from a name and a path, both as Shift JIS text.
UserTool tool(const char* name, const char* path) {
    return {SjisText(name), SjisText(path)};
}

// Looks a button up by object name; findChild gives null when there is none.
QPushButton* button(QWidget& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Fills the entry dialog and presses its OK.
ModalSteps::Step fillEntry(const QString& name, const QString& path) {
    // The returned step runs on the modal entry dialog. It sets both fields and presses
    // SpTBXButton2, which closes the entry dialog with those values.
    return [name, path](QDialog& entry) {
        entry.findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(name);
        entry.findChild<QLineEdit*>(QStringLiteral("PathEdit"))->setText(path);
        button(entry, "SpTBXButton2")->click();
    };
}

}  // namespace

class UserToolDialogsTest final : public QObject {
    Q_OBJECT

  private slots:
    // The list starts as Editor, Viewer. Moving down gives Viewer, Editor, and adding puts Shell
    // after them. Editing row 0 turns Viewer into View, and deleting row 1 removes Editor. OK then
    // writes View, Shell.
    void theListIsEditedInOrderAndWrittenByOk() {
        std::vector<UserTool> saved;
        UserToolDialog dialog({tool("Editor", "/usr/bin/ed"), tool("Viewer", "/usr/bin/v")},
                              QIcon(), PathChooser(),
                              [&saved](const std::vector<UserTool>& tools) { saved = tools; });
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("UserToolBox"));
        QCOMPARE(list->count(), 2);
        // Nothing selected: only adding is offered.
        for (const char* name : {"EditButton", "SpTBXButton3", "SpTBXButton4", "SpTBXButton5"}) {
            QVERIFY2(!button(dialog, name)->isEnabled(), name);
        }
        list->setCurrentRow(0);
        QVERIFY(!button(dialog, "SpTBXButton3")->isEnabled());  // the first cannot go up
        QVERIFY(button(dialog, "SpTBXButton4")->isEnabled());
        button(dialog, "SpTBXButton4")->click();
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(!button(dialog, "SpTBXButton4")->isEnabled());  // nor the last down

        ModalSteps add;
        add.then("TAddCustomToolForm", fillEntry(QStringLiteral("Shell"), QStringLiteral("/bin/sh")));
        // The add button opens the entry dialog modally, and the step fills it and closes it.
        QVERIFY(add.runWhile([&] { button(dialog, "SpTBXButton1")->click(); }));
        ModalSteps edit;
        // The entry dialog opens filled with the selected tool, which is Viewer after the earlier
        // move.
        edit.then("TAddCustomToolForm", [](QDialog& entry) {
            QCOMPARE(entry.findChild<QLineEdit*>(QStringLiteral("NameEdit"))->text(),
                     QStringLiteral("Viewer"));
            fillEntry(QStringLiteral("View"), QStringLiteral("/opt/view"))(entry);
        });
        list->setCurrentRow(0);
        QVERIFY(edit.runWhile([&] { button(dialog, "EditButton")->click(); }));
        list->setCurrentRow(1);
        button(dialog, "SpTBXButton5")->click();
        QCOMPARE(list->count(), 2);
        // Nothing is written before OK; all changes stay in the dialog.
        QVERIFY(saved.empty());
        button(dialog, "SpTBXButton2")->click();
        QCOMPARE(saved, (std::vector<UserTool>{tool("View", "/opt/view"), tool("Shell", "/bin/sh")}));
    }

    void anEntryNeedsANameAndAPath() {
        corvinel::core::ui::UserToolEntryDialog entry(UserTool{}, PathChooser());
        QPushButton* ok = button(entry, "SpTBXButton2");
        // OK stays disabled until both the name and the path are non-empty.
        QVERIFY(!ok->isEnabled());
        entry.findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(QStringLiteral("T"));
        QVERIFY(!ok->isEnabled());
        entry.findChild<QLineEdit*>(QStringLiteral("PathEdit"))->setText(QStringLiteral("/x"));
        QVERIFY(ok->isEnabled());
    }

    void aFailedWriteIsShownAndKeepsTheDialogOpen() {
        corvinel::testing::ScriptedPrompts prompts;
        // Every write attempt throws, so OK must report the error instead of closing.
        UserToolDialog dialog({}, QIcon(), PathChooser(), [](const std::vector<UserTool>&) {
            throw corvinel::text::FileError("/ro/Settings/tools.db", "読み取り専用です");
        });
        dialog.setPrompts(prompts);
        dialog.show();
        button(dialog, "SpTBXButton2")->click();
        // After the failed write the dialog is still shown, and exactly one error names the file.
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY(prompts.errors.front().contains(QStringLiteral("tools.db")));
    }
};

QTEST_MAIN(UserToolDialogsTest)
#include "user_tool_dialogs_test.moc"
