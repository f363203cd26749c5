#pragma once

#include <QObject>
#include <functional>

#include "compile/compile_driver.h"
#include "compile/run_rules.h"
#include "compile/ui/build_runner.h"
#include "compile/ui/output_list.h"
#include "core/program_folder.h"
#include "core/ui/user_prompts.h"

class QListWidget;

namespace corvinel::core {
class Project;
struct AppSettings;
}  // namespace corvinel::core

namespace corvinel::app {

class ActionRegistry;

// What the run command and its enabled state need of the open project.
compile::RunContext runContextOf(const core::Project& project, const core::AppSettings& settings);

// The commands around a build: compile (aacCompile), run (aacRun) and the
// export of an HTML Help Workshop project (aacExport). A build runs inside
// the event loop, its output going to OutLogList.
class CompileCommands final : public QObject, private compile::CompileHost {
    Q_OBJECT

  public:
    // save is the save command: false when it failed (already reported).
    // settings are the application settings as loaded, read at each command.
    CompileCommands(ActionRegistry& registry, const core::Project& project,
                    const core::AppSettings& settings, core::ProgramFolder programFolder,
                    core::ui::UserPrompts& prompts, QListWidget& outLog, std::function<bool()> save,
                    QObject* parent);

    bool building() const noexcept { return m_runner.running(); }

  signals:
    void buildFinished();

  private:
    void compileProject();
    void runHelp();
    void exportProject();

    void saveProject() override;
    outputs::FormatFiles writeFormatFiles(std::int32_t helpType) override;
    void showMessage(std::string_view text) override;
    compile::OutputSink& output() override { return m_output; }

    const core::Project& m_project;
    const core::AppSettings& m_settings;
    core::ProgramFolder m_programFolder;
    core::ui::UserPrompts& m_prompts;
    std::function<bool()> m_save;
    compile::ui::OutputList m_output;
    compile::ui::BuildRunner m_runner;
};

}  // namespace corvinel::app
