/*
 * Reads the user-tool list from the program folder's file each time it is needed, so the editor
 * dialog and both popup menus reflect the file as it is at that moment. The edit command passes
 * the list to a dialog that writes edits back through a save callback. Each menu is cleared and
 * refilled just before it shows, with one action per tool. Triggering an item starts the tool as a
 * detached process when it is an executable file, or hands it to the desktop otherwise, and any
 * failure is reported.
 */
#include "app/user_tool_commands.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include "app/action_icons.h"
#include "app/action_registry.h"
#include "app/help_commands.h"
#include "core/ui/path_chooser.h"
#include "core/ui/user_tool_dialogs.h"
#include "text/file_error.h"
#include "text/ui/qt_text.h"

namespace corvinel::app {

namespace {

QIcon toolPicture() {
    return commandIcon(core::commandInfo(core::CommandId::aacUserTool));
}

}  // namespace

UserToolCommands::UserToolCommands(ActionRegistry& registry,
                                   const core::ProgramFolder& programFolder,
                                   core::ui::UserPrompts& prompts, QWidget& window)
    : QObject(&window), m_programFolder(programFolder), m_prompts(prompts), m_window(window) {
    registry.handle(core::CommandId::aacUserTool, *this, [this] { editTools(); });
    // Either menu may be absent; only the menus found by object name are enabled and hooked up.
    for (const char* name : {"UserToolSubMenu", "UserToolDropDown"}) {
        if (auto* menu = window.findChild<QMenu*>(QString::fromLatin1(name))) {
            menu->setEnabled(true);
            // The connection has this as its context, so it ends when this object is destroyed.
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillMenu(*menu); });
        }
    }
}

std::optional<std::vector<core::UserTool>> UserToolCommands::readTools() {
    try {
        // A read failure shows its message and yields nullopt, which callers treat as having no
        // tools.
        return core::readUserToolsFile(m_programFolder.readable(m_programFolder.userToolsFile()));
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
        return std::nullopt;
    }
}

void UserToolCommands::editTools() {
    auto tools = readTools();
    if (!tools) {
        return;
    }
    // The save lambda does not catch a FileError from writing the file.
    const auto save = [this](const std::vector<core::UserTool>& edited) {
        core::writeUserToolsFile(m_programFolder.writable(m_programFolder.userToolsFile()), edited);
    };
    core::ui::UserToolDialog dialog(std::move(*tools), toolPicture(), core::ui::systemPathChooser(),
                                    save, &m_window);
    dialog.setPrompts(m_prompts);
    connectDialogHelp(dialog, m_programFolder);
    dialog.exec();
}

void UserToolCommands::fillMenu(QMenu& menu) {
    menu.clear();
    const auto tools = readTools();
    // When the read failed, the loop ends at once and the menu stays empty.
    for (std::size_t i = 0; tools && i < tools->size(); ++i) {
        const core::UserTool& tool = (*tools)[i];
        QAction* item =
            menu.addAction(toolPicture(), text::ui::fromSjis(core::userToolCaption(i, tool)));
        const QString runs = text::ui::fromSjis(tool.Path) + QStringLiteral("の実行");
        item->setStatusTip(runs);
        item->setToolTip(runs);
        // The tool is captured by value, so the action keeps its own copy after this vector is
        // gone.
        connect(item, &QAction::triggered, this, [this, tool] { openTool(tool); });
    }
}

void UserToolCommands::openTool(const core::UserTool& tool) {
    const QString path = text::ui::fromSjis(tool.Path);
    const QFileInfo file(path);
    QString reason;
    // Only a regular executable file is started as a process; directories, documents and missing
    // paths go to openUrl.
    if (file.isFile() && file.isExecutable()) {
        QProcess program;
        program.setProgram(path);
        if (!program.startDetached()) {
            reason = program.errorString();
        }
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        // The reason tells a path that exists but could not be opened apart from one that is
        // missing.
        reason = file.exists() ? QStringLiteral("開くアプリケーションがありません")
                               : QStringLiteral("ファイルがありません");
    }
    if (!reason.isEmpty()) {
        m_prompts.showError(QStringLiteral("ユーザーツール「%1」(%2) を開けません: %3")
                                .arg(text::ui::fromSjis(tool.Name), path, reason));
    }
}

}  // namespace corvinel::app
