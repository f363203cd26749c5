/*
 * Tests BuildRunner against fixture tools and against chmcmd, each run in a fresh copy of the
 * sample project. Before every test, init copies the sample into a temporary folder and fills the
 * CompileRequest. Each test then sets the tool path in the request and builds a WindowHost that
 * sends output into the shared QListWidget through an OutputList. It starts the runner and waits
 * on its finished signal. The assertions read the list's rows, the runner's report and the files
 * left in the project folder.
 */
#include "compile/ui/build_runner.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "compile/ui/output_list.h"
#include "core/app_settings.h"
#include "core/project.h"
#include "outputs/output_project.h"

namespace corvinel::compile::ui {
namespace {

namespace fs = std::filesystem;

// These three paths come from macros that the build must define, so the tests do not compile
// without them.
const fs::path kFixtures = CORVINEL_COMPILE_FIXTURES;
const fs::path kProgramFolder = CORVINEL_PROGRAM_FOLDER;
const fs::path kSample = CORVINEL_SAMPLE_PROJECT;

// The window's part of a build, as the main window gives it.
class WindowHost final : public CompileHost {
  public:
    // The host keeps a reference to the project, so the project must outlive it, and the output it
    // hands out writes rows into the given list.
    WindowHost(core::Project& project, QListWidget& list) : m_project(project), m_output(list) {}

    void saveProject() override { m_project.save(); }
    // Format files are written from the project combined with a default-constructed AppSettings,
    // not from any saved user settings.
    outputs::FormatFiles writeFormatFiles(std::int32_t helpType) override {
        return outputs::writeFormatFiles(
            helpType, outputs::OutputProject::withAppSettings(m_project, m_settings));
    }
    // Messages are collected rather than shown, so a test can check that a clean build raised
    // none.
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    OutputSink& output() override { return m_output; }

    std::vector<std::string> messages;

  private:
    core::Project& m_project;
    core::AppSettings m_settings;
    OutputList m_output;
};

// Copies every row's text top to bottom, so tests can poll and compare the pane's content as a
// QStringList.
QStringList shownLines(const QListWidget& list) {
    QStringList lines;
    for (int row = 0; row < list.count(); ++row) {
        lines.push_back(list.item(row)->text());
    }
    return lines;
}

}  // namespace

class BuildRunnerTest final : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls init before each test slot, and replacing the unique_ptr deletes the previous
    // temporary folder, so no test sees another's project files.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_projectFolder = fs::path(m_folder->path().toStdString()) / "Sample";
        fs::copy(kSample, m_projectFolder, fs::copy_options::recursive);
        m_project.open(m_projectFolder / "Sample.cprj");
        m_request.helpType = 0;
        m_request.programFolder = kProgramFolder;
    }

    // The pane shows the tool's lines while it still runs, a second compile
    // meanwhile does nothing, and the whole output is shown once it ends.
    void showsOutputLiveAndRefusesASecondBuild() {
        // The bursts fixture keeps running until the test creates the go file below, which leaves
        // time to check the live output.
        m_request.tools.WorkShop = (kFixtures / "bursts").string();
        WindowHost host(m_project, m_list);
        BuildRunner runner(host);
        QSignalSpy finished(&runner, &BuildRunner::finished);
        QVERIFY(runner.start(m_project, m_request));
        QVERIFY(runner.running());
        // QTRY_VERIFY_WITH_TIMEOUT processes events while it polls for up to 10 s, so this line
        // can only pass if rows arrive before the tool ends.
        QTRY_VERIFY_WITH_TIMEOUT(
            shownLines(m_list).contains(
                "first burst line 099........................................"),
            10000);
        QVERIFY(!shownLines(m_list).contains("partial"));  // a line still growing is not shown
        // While a build runs, start returns false instead of launching a second tool.
        QVERIFY(!runner.start(m_project, m_request));

        // The temporary ofstream is closed at the end of the statement, so the go file exists with
        // its newline before the wait begins.
        std::ofstream(m_projectFolder / "go").put('\n');
        QVERIFY(finished.wait(20000));
        QVERIFY(!runner.running());
        const QStringList lines = shownLines(m_list);
        QVERIFY(lines.contains("partial end"));
        QCOMPARE(lines.back(), QString("last line without break"));
        // After the build ends, the current row is the last one, so the newest line is the one in
        // view.
        QCOMPARE(m_list.currentRow(), m_list.count() - 1);
    }

    // A failing tool's standard error shows between its output lines, in the
    // order they came, and the .chm it cut short is gone.
    void showsAFailingToolsReasonsInOrder() {
        m_request.tools.WorkShop = (kFixtures / "failing-compiler").string();
        WindowHost host(m_project, m_list);
        BuildRunner runner(host);
        QSignalSpy finished(&runner, &BuildRunner::finished);
        QVERIFY(runner.start(m_project, m_request));
        QVERIFY(finished.wait(20000));
        // The last row is the runner's own message that the .chm was not made, and it comes after
        // every line from the tool.
        QCOMPARE(shownLines(m_list), (QStringList{"step 1", "reason 1", "step 2", "last reason",
                                                  "「Sample.chm」が作成されませんでした"}));
        // The report keeps the tool's exit code, here 1 from the failing fixture.
        QCOMPARE(runner.report().toolStatus, std::optional<int>(1));
        QVERIFY(!fs::exists(m_projectFolder / "Sample.chm"));
    }

    // The sample compiled by the real HTML Help compiler, its report in the list.
    void compilesTheSampleWithChmcmd() {
        // Without chmcmd on PATH this test fails rather than being skipped.
        const auto chmcmd = QStandardPaths::findExecutable("chmcmd");
        QVERIFY(!chmcmd.isEmpty());
        m_request.tools.WorkShop = chmcmd.toStdString();
        WindowHost host(m_project, m_list);
        BuildRunner runner(host);
        QSignalSpy finished(&runner, &BuildRunner::finished);
        QVERIFY(runner.start(m_project, m_request));
        QVERIFY(finished.wait(60000));
        QCOMPARE(runner.report().toolStatus, std::optional<int>(0));
        QVERIFY(!runner.report().resultMissing);
        // Exactly one Writing CHM row shows that no output line is added twice.
        QVERIFY(shownLines(m_list).filter("Writing CHM").size() == 1);
        QVERIFY(fs::file_size(m_projectFolder / "Sample.chm") > 0);
        QVERIFY(host.messages.empty());
    }

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
    fs::path m_projectFolder;
    core::Project m_project;
    CompileRequest m_request;
    QListWidget m_list;
};

}  // namespace corvinel::compile::ui

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp.
QTEST_MAIN(corvinel::compile::ui::BuildRunnerTest)
#include "build_runner_test.moc"
