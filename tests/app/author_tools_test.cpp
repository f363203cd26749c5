/*
 * Drives the custom-tag command and the outside-editor command on a main window that has a
 * temporary copy of the sample project with one topic open. openTopic must run first: it builds
 * the window, keeps a pointer to the scripted prompts the window owns and finds the editor
 * workspace. ModalSteps answers each dialog by object name while a command runs. The outside
 * editor is a shell script that appends a paragraph to the file it is given and records that
 * file's path, so the tests can check what came back into each pane, the settings files written
 * and the temporary file being removed.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/main_window.h"
#include "editor/outside_editor.h"
#include "editor/ui/editor_workspace.h"
#include "editor/ui/source_pane.h"
#include "editor/ui/web_browser.h"
#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "text/sjis.h"

using corvinel::app::MainWindow;
using corvinel::editor::ui::EditorWorkspace;
using corvinel::testing::child;
using corvinel::testing::ModalSteps;
namespace core = corvinel::core;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The conversion result is dereferenced directly; the literals passed here are all convertible to
// Shift_JIS.
std::string sjis(const char* utf8) {
    return *corvinel::text::utf8ToSjis(utf8);
}

}  // namespace

// The custom tags and the outside editor on a window with the sample
// project, its topic "Corvinel について" open.
class AuthorToolsTest final : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MainWindow> m_window;
    // Not owned: the prompts object is moved into the window, and this pointer stays valid only
    // until cleanup resets the window.
    corvinel::testing::ScriptedPrompts* m_prompts = nullptr;
    EditorWorkspace* m_workspace = nullptr;

    fs::path programFolder() const { return fs::path(m_folder->path().toStdString()); }
    core::Project& project() { return m_window->project(); }
    // Triggers without refreshing enabled states, unlike a check-first helper, so disabled
    // commands must be ruled out by the caller.
    void trigger(core::CommandId id) { m_window->registry().action(id).trigger(); }
    QString sourceText() { return m_workspace->sourcePane().text(); }

    void openTopic() {
        const fs::path target = programFolder() / "Project" / "Sample";
        fs::create_directories(target);
        fs::copy(CORVINEL_SAMPLES "/Sample", target, fs::copy_options::recursive);
        auto prompts = std::make_unique<corvinel::testing::ScriptedPrompts>();
        m_prompts = prompts.get();
        m_window =
            std::make_unique<MainWindow>(core::ProgramFolder(programFolder()), std::move(prompts));
        m_window->openProject(target / "Sample.cprj");
        m_window->show();
        m_window->activateWindow();
        // A QVERIFY failure here returns from openTopic only, and the test stops at its own next
        // check.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto* tree = child<corvinel::app::ContentTreeView>(*m_window, "ContentTree");
        project().tree().forEach([tree](core::TreeNode& node) {
            // The comparison is done in Shift_JIS bytes, the form node text is held in.
            if (node.text() == sjis("Corvinel について")) {
                tree->selectNode(&node);
            }
        });
        QTest::keyClick(tree, Qt::Key_Return);
        m_workspace = child<EditorWorkspace>(*m_window, "EditorTabs");
        // The page must already hold this text, so the topic really loaded before the test goes
        // on.
        QVERIFY(m_workspace->editBrowser().bodyHtml().contains(QStringLiteral("デスクトップ")));
    }

    // The script standing for the outside editor: it adds a line to the file
    // it gets and leaves the file's name in "edited". Its name would run
    // something else through a shell.
    fs::path writeEditorScript() {
        const fs::path script = programFolder() / "editor $(touch injected); x.sh";
        writeFile(script,
                  "#!/bin/sh\nprintf '<p>outside</p>\\r\\n' >> \"$1\"\n"
                  "echo \"$1\" > \"$(dirname \"$0\")/edited\"\n");
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    // Runs the outside editing command; the editor was started on show.
    void editOutside() {
        // The old marker is removed so the wait inside the dialog sees only this run of the
        // script.
        fs::remove(programFolder() / "edited");
        QVERIFY(ModalSteps()
                    .then("TFormEditSource",
                          [this](QDialog& dialog) {
                              // The script has run once "edited" exists. The button then reads
                              // "編集終了(&O)", the editing-in-progress state, and clicking it ends
                              // editing and brings the file back.
                              QTRY_VERIFY(fs::exists(programFolder() / "edited"));
                              auto* button = child<QPushButton>(dialog, "StartEditButton");
                              QCOMPARE(button->text(), QStringLiteral("編集終了(&O)"));
                              button->click();
                          })
                    .runWhile([this] { trigger(core::CommandId::aacSourceEdit); }));
        // A run without any error prompt is part of each outside edit.
        QVERIFY(m_prompts->errors.isEmpty());
    }

  private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void cleanup() { m_window.reset(); }

    void aCustomTagGoesAroundTheSelectionOnBothTabs() {
        openTopic();
        QVERIFY(
            m_workspace->editBrowser().find(QStringLiteral("デスクトップ"), true, false, false));
        project().setModified(false);
        m_window->updateCommandStates();
        QVERIFY(m_window->registry().action(core::CommandId::aaCustomTag).isEnabled());
        QVERIFY(
            ModalSteps()
                .then("TCustomTagForm",
                      [](QDialog& dialog) {
                          child<QPushButton>(dialog, "AddButton")->click();
                          auto* list = child<QListWidget>(dialog, "TagList");
                          QCOMPARE(list->count(), 1);
                          list->setCurrentRow(0);
                          // The second dialog is where the new tag's name and its two halves are
                          // entered.
                          child<QPushButton>(dialog, "SpTBXButton2")->click();
                      })
                .then(
                    "TAddCustomTagForm",
                    [](QDialog& entry) {
                        child<QLineEdit>(entry, "TagNameEdit")->setText(QStringLiteral("太字"));
                        child<QPlainTextEdit>(entry, "TagA")->setPlainText(QStringLiteral("<b>"));
                        child<QPlainTextEdit>(entry, "TagB")->setPlainText(QStringLiteral("</b>"));
                        child<QPushButton>(entry, "SpTBXButton2")->click();
                    })
                .runWhile([this] { trigger(core::CommandId::aaCustomTag); }));
        QTRY_VERIFY(
            m_workspace->editBrowser().bodyHtml().contains(QStringLiteral("<b>デスクトップ</b>")));
        QVERIFY(project().modified());
        QCOMPARE(readFile(programFolder() / "Settings" / "CustomTags.tag"),
                 sjis("/太字\r\n+<b>\r\n-TagB\r\n+</b>\r\n"));

        m_workspace->setCurrentIndex(EditorWorkspace::SourceTab);
        auto& source = m_workspace->sourcePane();
        QVERIFY(source.findFirst(QStringLiteral("ひとつのボタン"), false, true, false, false));
        project().setModified(false);
        QVERIFY(ModalSteps()
                    .then("TCustomTagForm",
                          [](QDialog& dialog) {
                              auto* list = child<QListWidget>(dialog, "TagList");
                              // Clicking the first item and then double-clicking it applies the
                              // tag with no OK button.
                              const QPoint at = list->visualItemRect(list->item(0)).center();
                              QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                              QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                          })
                    .runWhile([this] { trigger(core::CommandId::aaCustomTag); }));
        QVERIFY2(sourceText().contains(QStringLiteral("<b>ひとつのボタン</b>")),
                 qPrintable(sourceText()));
        QVERIFY(project().modified());
        QVERIFY(m_prompts->errors.isEmpty());
    }

    void theOutsideEditorsChangeComesBackIntoTheActivePane() {
        const fs::path script = writeEditorScript();
        // BodyEditor names the script as the outside editor; loadAppSettings later reads this file
        // into the open window.
        writeFile(programFolder() / "Setting.ini",
                  "[Option]\r\nBodyEditor=" + script.string() + "\r\n");
        openTopic();
        m_window->loadAppSettings();

        m_workspace->setCurrentIndex(EditorWorkspace::SourceTab);
        project().setModified(false);
        editOutside();
        QVERIFY2(sourceText().contains(QStringLiteral("ひとつのボタンでヘルプにまとめます。</p>\r\n"
                                                      "<p>outside</p>")),
                 qPrintable(sourceText()));
        QVERIFY(project().modified());
        const std::string edited = readFile(programFolder() / "edited");
        // The file handed to the editor is a temporary one under the project's "tmp" folder.
        QVERIFY2(edited.starts_with(project().folder().string() + "/tmp"), edited.c_str());
        // After use, the editor is listed in SelEditor.db and recorded as ActiveEditor in
        // Setting.ini.
        QCOMPARE(corvinel::editor::parseEditorList(
                     readFile(programFolder() / "Settings" / "SelEditor.db")),
                 std::vector<std::string>{script.string()});
        QVERIFY(readFile(programFolder() / "Setting.ini").find("ActiveEditor=" + script.string()) !=
                std::string::npos);

        // On the edit tab the page comes back in design mode, its Shift_JIS intact.
        m_workspace->setCurrentIndex(EditorWorkspace::EditTab);
        project().setModified(false);
        editOutside();
        const QString html = m_workspace->editBrowser().bodyHtml();
        // Two copies of the paragraph: one from the source-tab round and one from this round.
        QCOMPARE(html.count(QStringLiteral("outside")), 2);
        QVERIFY(html.contains(QStringLiteral("デスクトップツール")));
        QVERIFY(m_workspace->editBrowser().designMode());
        QVERIFY(project().modified());

        // The save stores what came back.
        trigger(core::CommandId::aacSaveProject);
        QVERIFY(m_prompts->errors.isEmpty());
        QVERIFY(!project().modified());
        // echo ended the recorded path with a newline, so the last character is dropped before
        // checking that saving removed the temporary file.
        QTRY_VERIFY(!fs::exists(edited.substr(0, edited.size() - 1)));
        QVERIFY(!fs::exists("injected"));
    }

    void anEditorThatDoesNotStartIsReportedAndCancelKeepsTheBody() {
        // The active editor does not exist, so starting it must fail.
        writeFile(programFolder() / "Setting.ini", "[Option]\r\nActiveEditor=/no/such/editor\r\n");
        openTopic();
        m_workspace->setCurrentIndex(EditorWorkspace::SourceTab);
        const QString before = sourceText();
        project().setModified(false);
        QVERIFY(ModalSteps()
                    .then("TFormEditSource",
                          [](QDialog& dialog) {
                              QCOMPARE(child<QComboBox>(dialog, "EditorSelectBox")->currentText(),
                                       QStringLiteral("/no/such/editor"));
                              child<QPushButton>(dialog, "StartEditButton")->click();
                              // After the failed start, the button is back at "編集開始(&O)", ready to
                              // start again.
                              QCOMPARE(child<QPushButton>(dialog, "StartEditButton")->text(),
                                       QStringLiteral("編集開始(&O)"));
                              child<QPushButton>(dialog, "CancelButton")->click();
                          })
                    .runWhile([this] { trigger(core::CommandId::aacSourceEdit); }));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.front().contains(QStringLiteral("/no/such/editor")),
                 qPrintable(m_prompts->errors.front()));
        auto* output = child<QListWidget>(*m_window, "OutLogList");
        // The single error is also written to the output list, with the same text.
        QCOMPARE(output->count(), 1);
        QCOMPARE(output->item(0)->text(), m_prompts->errors.front());
        // Cancel leaves the body and the modified flag as they were.
        QCOMPARE(sourceText(), before);
        QVERIFY(!project().modified());
    }
};

QTEST_MAIN(AuthorToolsTest)
#include "author_tools_test.moc"
