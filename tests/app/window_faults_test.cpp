// The window when the disk, the folder or another program works against it:
// each failure is shown naming its file and reason, and what was typed stays
// in the editor and the project, still marked modified.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/main_window.h"
#include "core/commands.h"
#include "core/project.h"
#include "core/project_lock.h"
#include "core/topic_file.h"
#include "editor/ui/web_browser.h"
#include "support/modal_steps.h"
#include "support/scratch_mount.h"
#include "support/scripted_prompts.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/sjis.h"

using corvinel::app::ContentTreeView;
using corvinel::app::MainWindow;
using corvinel::core::ui::Answer;
namespace core = corvinel::core;
namespace fs = std::filesystem;
namespace text = corvinel::text;

namespace {

using corvinel::testing::ModalSteps;
using corvinel::testing::ScratchMount;
using corvinel::testing::ScriptedPrompts;

// Title of the topic every test edits; nodeTitled compares it with each node's text after
// converting that text from Shift JIS to UTF-8, so it is held here as UTF-8.
const QString kAbout = QStringLiteral("Corvinel について");

// Gives the reason text that text::systemReason produces for an errno value, so a test can check
// that a shown message carries that same reason.
QString reason(int error) {
    return QString::fromStdString(text::systemReason(error));
}

// Walks the whole tree and keeps the last node whose converted title equals title, or returns
// nullptr when none does; callers dereference the result unchecked, so the sample project must
// contain that topic.
core::TreeNode* nodeTitled(const core::ContentTree& tree, const QString& title) {
    core::TreeNode* found = nullptr;
    tree.forEach([&](core::TreeNode& node) {
        if (QString::fromStdString(text::sjisToUtf8(node.text())) == title) {
            found = &node;
        }
    });
    return found;
}

// A pid that ran on this machine and has ended.
long endedProcess() {
    // The child exits at once and waitpid reaps it before the pid is returned, so the number names
    // a process of this machine that is no longer running; the lock test uses it as a holder that
    // has ended.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

// init gives each slot a fresh temporary program folder, and makeWindow hands each window a
// ScriptedPrompts whose recorded errors, warnings and questions the tests read and whose queued
// answers they set before a call that asks.
class WindowFaultsTest final : public QObject {
    Q_OBJECT

  private:
    // Replaced in init before every slot, so each test starts in an empty folder and the previous
    // one is removed with the old object.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Not owning: it points at the prompts object that the newest MainWindow owns, so it is valid
    // only while that window lives and is repointed by every makeWindow call.
    ScriptedPrompts* m_prompts = nullptr;

    fs::path programFolder() const { return fs::path(m_folder->path().toStdString()); }

    // The folder is created first so the recursive copy puts the sample's contents inside it; the
    // returned path is the project file in that copy.
    fs::path copySample(const fs::path& folder) {
        fs::create_directories(folder);
        fs::copy(CORVINEL_SAMPLES "/Sample", folder, fs::copy_options::recursive);
        return folder / "Sample.cprj";
    }

    // The raw pointer is taken before ownership moves into the window, so the test can still
    // script and inspect the prompts.
    std::unique_ptr<MainWindow> makeWindow(core::ProgramFolder programFolder) {
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        return std::make_unique<MainWindow>(std::move(programFolder), std::move(prompts));
    }
    // Uses the temporary folder alone; the settings test passes a separate settings folder through
    // the other overload.
    std::unique_ptr<MainWindow> makeWindow() {
        return makeWindow(core::ProgramFolder(programFolder()));
    }

    // Opens the project, its "Corvinel について" in the edit pane, and types.
    static corvinel::editor::ui::WebBrowser* typeIntoTopic(MainWindow& window,
                                                           const QString& typed) {
        // The window is shown and must become active before keys are sent; if activation times
        // out, nullptr is returned and callers fail through QVERIFY.
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            return nullptr;
        }
        auto* view = window.findChild<ContentTreeView*>(QStringLiteral("ContentTree"));
        view->selectNode(nodeTitled(window.project().tree(), kAbout));
        // Return on the selected node is what opens the topic, so the edit browser is looked up
        // only after it.
        QTest::keyClick(view, Qt::Key_Return);
        auto* edit =
            window.findChild<corvinel::editor::ui::WebBrowser*>(QStringLiteral("EditBrowser"));
        // Clicking the focus proxy gives the editor keyboard focus, so the following keyClicks
        // land in the topic body.
        QTest::mouseClick(edit->focusProxy(), Qt::LeftButton);
        QTest::keyClicks(edit->focusProxy(), typed);
        // The typed text reaches the body HTML later, so this polls until it appears; on timeout
        // the caller gets nullptr instead of the browser.
        return QTest::qWaitFor([&] { return edit->bodyHtml().contains(typed); }) ? edit : nullptr;
    }

    // The topic file's path is the project folder joined with the raw FileName bytes from the
    // node's record, with no encoding conversion.
    fs::path aboutFile(MainWindow& window) {
        return window.project().folder() /
               nodeTitled(window.project().tree(), kAbout)->item().FileName.bytes();
    }

    // Saves through the registered action, as the menu would; callers inspect the prompts as soon
    // as it returns.
    void save(MainWindow& window) {
        window.registry().action(core::CommandId::aacSaveProject).trigger();
    }

  private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    // Read-only or full under the open project: each save says which file
    // and why, keeps the text and the modified mark, and neither closing nor
    // opening another project goes on; once the disk is back, the save works.
    void aFolderTurnedReadOnlyOrAFullDiskKeepsWhatWasTyped() {
        // An 8 MiB scratch filesystem under the program folder; when it cannot be mounted the test
        // is skipped with the mount's own failure text.
        ScratchMount disk(programFolder() / "disk", 8 * 1024 * 1024);
        if (!disk.mounted()) {
            QSKIP(qPrintable(QString::fromStdString(disk.failure())));
        }
        // Only the sample sits on the scratch disk; the other project stays on the ordinary
        // temporary folder, so the faults never touch it.
        const fs::path sample = copySample(disk.folder() / "Sample");
        const fs::path other = copySample(programFolder() / "Other");
        auto window = makeWindow();
        window->openProject(sample);
        auto* edit = typeIntoTopic(*window, QStringLiteral("Typed"));
        QVERIFY(edit);

        // cause puts the disk into the failing state, mend undoes it, and error is the errno whose
        // reason the save message must carry.
        struct Fault {
            const char* what;
            std::function<void()> cause;
            std::function<void()> mend;
            int error;
        };
        // Each mend runs before the next cause, so the full-disk pass starts on a writable disk
        // that has room.
        const Fault faults[] = {
            {"read-only", [&] { QVERIFY(disk.setReadOnly(true)); },
             [&] { QVERIFY(disk.setReadOnly(false)); }, EROFS},
            {"full", [&] { disk.fill(); }, [&] { disk.makeRoom(); }, ENOSPC},
        };
        QString typed = QStringLiteral("Typed");
        for (const Fault& fault : faults) {
            // Read before the failing save, so the test can show that neither that save nor the
            // refused close or open changed the topic file.
            const std::string before = text::readFile(aboutFile(*window));
            fault.cause();
            // Cleared so exactly one error is counted for this save alone.
            m_prompts->errors.clear();
            save(*window);
            QCOMPARE(m_prompts->errors.size(), 1);
            const QString message = m_prompts->errors.front();
            // The message must name the folder holding the project file and the reason for this
            // fault's errno.
            QVERIFY2(message.contains(QString::fromStdString(sample.parent_path().string())) &&
                         message.contains(reason(fault.error)),
                     qPrintable(message));
            QVERIFY(window->project().modified());
            QVERIFY(edit->bodyHtml().contains(typed));

            // One Yes is queued for the prompt that close raises; with the disk still failing, the
            // save it starts fails and the window must stay open.
            m_prompts->answers = {Answer::Yes};
            QVERIFY2(!window->close(), fault.what);
            m_prompts->answers = {Answer::Yes};
            // Opening the other project is refused the same way, so the window still holds the
            // sample and the typed text.
            window->openProject(other);
            QCOMPARE(window->project().file(), sample);
            QVERIFY(edit->bodyHtml().contains(typed));
            QCOMPARE(text::readFile(aboutFile(*window)), before);

            // With the disk mended, the same save must give no error, clear the modified mark and
            // put the typed text into the topic file's body.
            fault.mend();
            m_prompts->errors.clear();
            save(*window);
            QVERIFY2(m_prompts->errors.isEmpty(), qPrintable(m_prompts->errors.join('\n')));
            QVERIFY(!window->project().modified());
            QVERIFY(core::readTopicBody(aboutFile(*window)).find(typed.toStdString()) !=
                    std::string::npos);
            // New text is typed so the next fault again meets unsaved changes; the first pass
            // checks "Typed", the second "Again".
            typed = QStringLiteral("Again");
            QTest::keyClicks(edit->focusProxy(), typed);
            QTRY_VERIFY(edit->bodyHtml().contains(typed));
        }
        // The window is destroyed here, while the scratch disk is still mounted.
        window.reset();
    }

    // Made anew from its record and what the editor holds, and the user told.
    void aTopicFileDeletedBehindTheProgramsBackIsWrittenAgain() {
        const fs::path sample = copySample(programFolder() / "Project" / "Sample");
        auto window = makeWindow();
        window->openProject(sample);
        QVERIFY(typeIntoTopic(*window, QStringLiteral("Typed")));
        const fs::path file = aboutFile(*window);
        // The topic file is removed behind the open window's back.
        fs::remove(file);

        // The save must succeed without an error, give exactly one warning naming the removed
        // file, and clear the modified mark.
        save(*window);
        QVERIFY(m_prompts->errors.isEmpty());
        QCOMPARE(m_prompts->warnings.size(), 1);
        QVERIFY2(m_prompts->warnings.front().contains(QString::fromStdString(file.string())),
                 qPrintable(m_prompts->warnings.front()));
        QVERIFY(!window->project().modified());
        // The rewritten file must begin with an [Info] section whose Name line holds the title
        // passed through utf8ToSjisOrKeep, with CRLF line ends.
        const std::string written = text::readFile(file);
        QVERIFY2(
            written.starts_with("[Info]\r\nName=" + text::utf8ToSjisOrKeep(kAbout.toStdString())),
            written.c_str());
        QVERIFY(core::readTopicBody(file).find("Typed") != std::string::npos);
        // A separate Project opening the same file must report no load problem, so the rewritten
        // file stands on its own.
        core::Project reopened;
        reopened.open(sample);
        QVERIFY(!reopened.loadProblem());
    }

    // Saving into nothing is no success: closing would lose the changes.
    void aVanishedProjectFileIsReportedAndKeepsTheWindowOpen() {
        const fs::path sample = copySample(programFolder() / "Project" / "Sample");
        auto window = makeWindow();
        window->openProject(sample);
        window->show();
        // Changing the title and marking the project modified gives close something to save
        // without typing into the editor.
        window->project().settings().Title = text::SjisText("Changed");
        window->project().setModified();
        // With the project file gone, the save started by close must fail, name that path and keep
        // the modified mark.
        fs::remove(sample);
        m_prompts->answers = {Answer::Yes};
        QVERIFY(!window->close());
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.front().contains(QString::fromStdString(sample.string())),
                 qPrintable(m_prompts->errors.front()));
        QVERIFY(window->project().modified());
        // No discards the changes, so this close goes through.
        m_prompts->answers = {Answer::No};
        QVERIFY(window->close());
    }

    // A second Corvinel is told who holds the project and opens nothing,
    // its own project left as it was; a lock whose holder ended is taken over.
    void aProjectOpenInAnotherCorvinelIsNotOpenedAgain() {
        const fs::path first = copySample(programFolder() / "Project" / "First");
        const fs::path second = copySample(programFolder() / "Project" / "Second");
        const core::LockHolder self = core::thisProcess();
        // The parent pid is a process alive while the test runs; with this machine's host and boot
        // it reads as a live holder on the same machine.
        const core::LockHolder running{static_cast<long>(::getppid()), self.host, self.boot};
        // A lock is planted for the second project as if another instance held it.
        text::writeFileAtomic(core::projectLockFile(second), running.fileBytes());

        auto window = makeWindow();
        window->openProject(first);
        // Opening the first project writes this process's own lock bytes.
        QCOMPARE(text::readFile(core::projectLockFile(first)), self.fileBytes());
        window->openProject(second);
        QCOMPARE(m_prompts->errors.size(), 1);
        const QString message = m_prompts->errors.front();
        QVERIFY2(
            message.contains(QString::fromStdString(running.name())) &&
                message.contains(QString::fromStdString(core::projectLockFile(second).string())),
            qPrintable(message));
        QVERIFY(m_prompts->questions.isEmpty());  // not even asked to save the first
        QCOMPARE(window->project().file(), first);

        // Same host and boot but a pid whose process has ended, so this lock is taken over when
        // the project is opened.
        const core::LockHolder ended{endedProcess(), self.host, self.boot};
        text::writeFileAtomic(core::projectLockFile(second), ended.fileBytes());
        m_prompts->answers = {Answer::No};
        window->openProject(second);
        QCOMPARE(window->project().file(), second);
        QCOMPARE(text::readFile(core::projectLockFile(second)), self.fileBytes());
        // Moving to the second project removes the first project's lock.
        QVERIFY(!fs::exists(core::projectLockFile(first)));
        m_prompts->answers = {Answer::No};
        window->openProject(second);  // opened again, it stays this window's
        QCOMPARE(text::readFile(core::projectLockFile(second)), self.fileBytes());
        window->show();
        QVERIFY(window->close());
        // Closing the window removes the lock it held.
        QVERIFY(!fs::exists(core::projectLockFile(second)));
    }

    // Setting.ini, ReOpen.db and tbpos.ini on a read-only disk: each write
    // is reported by its file, the options stay open, the project opens and
    // the program still closes.
    void aReadOnlySettingsFolderIsReportedFileByFile() {
        // A 1 MiB scratch filesystem that serves as the settings folder.
        ScratchMount settings(programFolder() / "settings", 1024 * 1024);
        if (!settings.mounted()) {
            QSKIP(qPrintable(QString::fromStdString(settings.failure())));
        }
        // The settings files exist before the folder turns read-only, so each later write meets a
        // file on a read-only filesystem.
        text::writeFileAtomic(settings.folder() / "Setting.ini", "[Option]\r\nFixToolbar=1\r\n");
        fs::create_directories(settings.folder() / "Settings");
        text::writeFileAtomic(settings.folder() / "Settings" / "ReOpen.db", "");
        text::writeFileAtomic(settings.folder() / "Settings" / "tbpos.ini", "");
        QVERIFY(settings.setReadOnly(true));
        const fs::path sample = copySample(programFolder() / "Project" / "Sample");
        auto window = makeWindow(core::ProgramFolder(programFolder(), settings.folder()));
        window->show();
        // Each step must give exactly one error that names the file and the read-only reason;
        // clearing afterwards lets the next step be checked alone.
        const auto expectError = [this](const char* file) {
            QVERIFY2(m_prompts->errors.size() == 1 && m_prompts->errors.front().contains(file) &&
                         m_prompts->errors.front().contains(reason(EROFS)),
                     qPrintable(m_prompts->errors.join('\n')));
            m_prompts->errors.clear();
        };

        // The options dialog shows its own message box.
        ModalSteps steps;
        // The timer is armed before the click because the message box opened by the click runs its
        // own modal loop; the timer copies the box text into the errors and accepts it, and then
        // the dialog must still be visible.
        steps.then("TOptionForm", [this](QDialog& dialog) {
            QTimer::singleShot(20, [this] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    m_prompts->errors << box->text();
                    box->accept();
                }
            });
            dialog.findChild<QPushButton*>(QStringLiteral("SpTBXButton2"))->click();
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        // The option action is triggered inside runWhile, so the queued step handles the dialog
        // that it opens.
        QVERIFY(steps.runWhile(
            [&] { window->registry().action(core::CommandId::aacOption).trigger(); }));
        expectError("Setting.ini");

        // Opening a project writes ReOpen.db; that failure is reported, yet the project still
        // opens.
        window->openProject(sample);
        expectError("ReOpen.db");
        QCOMPARE(window->project().file(), sample);

        // Closing writes tbpos.ini; that failure is reported, yet close still succeeds.
        QVERIFY(window->close());
        expectError("tbpos.ini");
        window.reset();
        // Write access is restored only after the window has been destroyed.
        QVERIFY(settings.setReadOnly(false));
    }
};

// Creates the QApplication and runs every private slot, calling init before each one.
QTEST_MAIN(WindowFaultsTest)
#include "window_faults_test.moc"
