#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "core/program_folder.h"
#include "core/ui/user_prompts.h"
#include "core/user_tools.h"

class QMenu;
class QWidget;

namespace corvinel::app {

class ActionRegistry;

// The user's own tools: the editor (ユーザーツールの登録) and the numbered
// items of the tools menu's submenu and the tool bar's drop-down, read again
// at every popup. A tool that is a program is started directly, anything
// else opens in the desktop's application for it; never through a shell.
class UserToolCommands final : public QObject {
    Q_OBJECT

  public:
    UserToolCommands(ActionRegistry& registry, const core::ProgramFolder& programFolder,
                     core::ui::UserPrompts& prompts, QWidget& window);

  private:
    // The registered tools; none (after a message) when the file cannot be read.
    std::optional<std::vector<core::UserTool>> readTools();
    void editTools();
    void fillMenu(QMenu& menu);
    void openTool(const core::UserTool& tool);

    const core::ProgramFolder& m_programFolder;
    core::ui::UserPrompts& m_prompts;
    QWidget& m_window;
};

}  // namespace corvinel::app
