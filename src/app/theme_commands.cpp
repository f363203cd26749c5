/*
 * Binds the new-project and theme-switch commands to modal dialogs parented to the main window,
 * each with the program folder's help wired up before it runs. An accepted wizard hands its
 * project file to the open-project callback. An accepted theme dialog's choice is applied to the
 * open project, and the user is told whether it switched. File errors from the switch are shown
 * rather than thrown.
 */
#include "app/theme_commands.h"

#include <QAction>
#include <QWidget>

#include "app/action_registry.h"
#include "app/help_commands.h"
#include "core/program_folder.h"
#include "core/project.h"
#include "core/ui/user_prompts.h"
#include "pages/theme_switch.h"
#include "pages/ui/new_project_wizard.h"
#include "pages/ui/theme_switch_dialog.h"
#include "text/file_error.h"

namespace corvinel::app {

ThemeCommands::ThemeCommands(ActionRegistry& registry, core::Project& project,
                             const core::ProgramFolder& programFolder,
                             core::ui::UserPrompts& prompts,
                             std::function<void(const std::filesystem::path&)> openProject,
                             QWidget& window)
    : QObject(&window),
      m_project(project),
      m_programFolder(programFolder),
      m_prompts(prompts),
      m_openProject(std::move(openProject)),
      m_window(window) {
    registry.handle(core::CommandId::aacNewProject, *this, [this] { newProject(); });
    registry.handle(core::CommandId::aaChangeSkin, *this, [this] { switchTheme(); });
}

void ThemeCommands::newProject() {
    pages::ui::NewProjectWizard wizard(m_programFolder, m_project.settings(), &m_window);
    connectDialogHelp(wizard, m_programFolder);
    // Cancelling the wizard opens nothing: only an accepted wizard passes its projectFile to the
    // callback.
    if (wizard.exec() == QDialog::Accepted) {
        m_openProject(wizard.projectFile());
    }
}

void ThemeCommands::switchTheme() {
    pages::ui::ThemeSwitchDialog dialog(m_programFolder, m_project.folder(),
                                        m_project.settings().Theme, &m_window);
    connectDialogHelp(dialog, m_programFolder);
    // A cancelled dialog changes nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // A FileError from the switch is caught and shown here, so it does not leave the command
    // handler.
    try {
        const auto result = pages::switchProjectTheme(m_project, m_programFolder.themeLibrary(),
                                                      dialog.chosenTheme());
        // Any result other than Switched shows the failure text, so an attempted switch always
        // ends with one of the two messages.
        m_prompts.showMessage(QString::fromUtf8(result == pages::ThemeSwitchResult::Switched
                                                    ? pages::kThemeSwitchSucceeded
                                                    : pages::kThemeSwitchFailed));
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
    }
}

}  // namespace corvinel::app
