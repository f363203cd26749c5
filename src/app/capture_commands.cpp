/*
 * Wires the capture command to a CaptureTool that is created once, as a child of this object, when
 * the window is set up. The tool receives the window, its ToolMenu and the command's action. It
 * also gets a getter for the open project's folder and a hook that gives each of its dialogs the
 * prompts and the program's help. Triggering the command starts the tool. A zero-delay timer
 * starts it once more at program start when NoEndCapture is set.
 */
#include "app/capture_commands.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include "app/action_icons.h"
#include "app/action_registry.h"
#include "app/help_commands.h"
#include "tools/ui/capture_tool.h"

namespace corvinel::app {

CaptureCommands::CaptureCommands(ActionRegistry& registry, QMainWindow& window,
                                 const core::AppSettings& settings, const core::Project& project,
                                 const core::ProgramFolder& programFolder,
                                 core::ui::UserPrompts& prompts)
    : QObject(&window) {
    QAction& command = registry.action(core::CommandId::aacCapture);
    // findChild gives null when the window has no QMenu named ToolMenu, and the pointer is
    // dereferenced below, so the menu must exist before this runs.
    auto* toolsMenu = window.findChild<QMenu*>(QStringLiteral("ToolMenu"));
    // The tray shows the application's icon; only when that is null does it fall back to the
    // command's own picture.
    const QIcon trayPicture = QApplication::windowIcon().isNull()
                                  ? commandIcon(core::commandInfo(core::CommandId::aacCapture))
                                  : QApplication::windowIcon();
    m_tool = new tools::ui::CaptureTool(
        {window, *toolsMenu, &command}, settings,
        [&project] { return project.isOpen() ? project.folder() : std::filesystem::path(); },
        prompts, trayPicture,
        [&prompts, &programFolder](core::ui::DialogWithHelp& dialog) {
            dialog.setPrompts(prompts);
            connectDialogHelp(dialog, programFolder);
        });
    registry.handle(core::CommandId::aacCapture, *this, [this] { m_tool->start(); });
    // Once the window's settings are read, before the first event.
    QTimer::singleShot(0, this, [this, &settings] {
        if (settings.NoEndCapture) {
            m_tool->start();
        }
    });
}

}  // namespace corvinel::app
