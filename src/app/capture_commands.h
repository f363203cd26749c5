#pragma once

#include <QObject>

#include "core/app_settings.h"
#include "core/program_folder.h"
#include "core/project.h"
#include "core/ui/user_prompts.h"

class QMainWindow;

namespace corvinel::tools::ui {
class CaptureTool;
}

namespace corvinel::app {

class ActionRegistry;

// 簡易キャプチャツール: starts the capture tool, which then lives as long as
// the window. With NoEndCapture the tool is on from program start.
class CaptureCommands final : public QObject {
    Q_OBJECT

  public:
    CaptureCommands(ActionRegistry& registry, QMainWindow& window,
                    const core::AppSettings& settings, const core::Project& project,
                    const core::ProgramFolder& programFolder, core::ui::UserPrompts& prompts);

  private:
    tools::ui::CaptureTool* m_tool = nullptr;
};

}  // namespace corvinel::app
