/*
 * Exercises the capture tool through the main window's command and settings, with the settings
 * file written before each window is built. makeWindow stores a pointer to the scripted prompts
 * the window owns, so messages can be counted afterwards. The first three entries of the tools
 * menu show whether the tool's own items are present. ModalSteps answers the tool's dialog while
 * the command or the program's start-up runs.
 */
#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/action_registry.h"
#include "app/main_window.h"
#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "tools/ui/capture_tool.h"

using corvinel::app::MainWindow;
using corvinel::testing::ModalSteps;
using corvinel::testing::ScriptedPrompts;
using corvinel::tools::ui::CaptureTool;
namespace core = corvinel::core;
namespace fs = std::filesystem;

// 簡易キャプチャツール on the main window (offscreen: no notification area,
// no X11 hot keys, so the tools menu carries the tool's items).
class CaptureCommandsTest final : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
    ScriptedPrompts* m_prompts = nullptr;

    fs::path programFolder() const { return fs::path(m_folder->path().toStdString()); }

    std::unique_ptr<MainWindow> makeWindow(const std::string& settings = {}) {
        std::ofstream(programFolder() / "Setting.ini", std::ios::binary) << settings;
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        auto window =
            std::make_unique<MainWindow>(core::ProgramFolder(programFolder()), std::move(prompts));
        window->show();
        return window;
    }

    fs::path copySample() {
        const fs::path target = programFolder() / "Project" / "Sample";
        fs::create_directories(target);
        fs::copy(CORVINEL_SAMPLES "/Sample", target, fs::copy_options::recursive);
        return target / "Sample.cprj";
    }

    static QStringList toolsMenu(const MainWindow& window) {
        QStringList captions;
        for (QAction* entry : window.findChild<QMenu*>(QStringLiteral("ToolMenu"))->actions()) {
            captions << entry->text();
        }
        // Only the first three captions are compared: the tool's items, or the usual first entries
        // when the tool is not running.
        return captions.mid(0, 3);
    }

  private slots:
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }

    void theCommandStartsTheToolOnlyWhileAProjectIsOpen() {
        auto window = makeWindow();
        QAction& command = window->registry().action(core::CommandId::aacCapture);
        window->updateCommandStates();
        // The command is handled even with no project open, yet stays disabled until a project is
        // opened.
        QVERIFY(window->registry().isHandled(core::CommandId::aacCapture));
        QVERIFY(!command.isEnabled());

        window->openProject(copySample());
        QVERIFY(command.isEnabled());
        command.trigger();
        auto* tool = window->findChild<CaptureTool*>();
        QVERIFY(tool->isActive());
        QVERIFY(window->isVisible());
        QCOMPARE(toolsMenu(*window),
                 (QStringList{QStringLiteral("簡易キャプチャツール"),
                              QStringLiteral("全画面キャプチャ(Ctrl+PrintScreen)"),
                              QStringLiteral("アクティブウインドウキャプチャ(PrintScreen)"
                                             "(ホットキーで実行しないと失敗します)")}));
        // One message is expected: the notice that hot keys are unavailable off X11.
        QCOMPARE(m_prompts->messages.size(), 1);  // no hot keys off X11
    }

    void noEndCaptureStartsTheToolWithTheProgramAndKeepsIt() {
        // NoEndCapture=1 starts the tool together with the program, before any project is open.
        auto window = makeWindow("[Option]\r\nNoEndCapture=1\r\nCapinfo=2\r\n");
        auto* tool = window->findChild<CaptureTool*>();
        QVERIFY(!tool->isActive());
        // The first action, an active-window capture, opens the dialog at start.
        bool seen = false;
        ModalSteps steps;
        steps.then("TCaptureTool", [&](QDialog& dialog) {
            seen = true;
            dialog.reject();
        });
        // runWhile keeps dialogs answered until the start-up dialog has been seen.
        QVERIFY(steps.runWhile([&] { QTRY_VERIFY(seen); }));
        QVERIFY(tool->isActive());
        QVERIFY(window->isVisible());
        QCOMPARE(toolsMenu(*window).at(1), QStringLiteral("全画面キャプチャ(Ctrl+PrintScreen)"));
    }

    void withoutNoEndCaptureACaptureEndsTheTool() {
        auto window = makeWindow("[Option]\r\nCapinfo=2\r\n");
        window->openProject(copySample());
        auto* tool = window->findChild<CaptureTool*>();
        ModalSteps steps;
        steps.then("TCaptureTool", [&](QDialog& dialog) {
            // Ended before the dialog shows: the window is back, the items gone.
            QVERIFY(!tool->isActive());
            // By the time the dialog shows, the tools menu has its usual second entry back.
            QCOMPARE(toolsMenu(*window).at(1), QStringLiteral("Bodyソースの直接編集"));
            dialog.reject();
        });
        QVERIFY(steps.runWhile(
            [&] { window->registry().action(core::CommandId::aacCapture).trigger(); }));
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(CaptureCommandsTest)
#include "capture_commands_test.moc"
