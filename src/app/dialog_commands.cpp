/*
 * Serves seven registered commands, each of which opens one of the project's dialogs. Every
 * handler builds a modal dialog from the current project or settings and sends its help button to
 * connectDialogHelp. It then runs the dialog and applies the result only when the user accepts.
 * File errors from creating a node or loading the setting file are shown through the prompts and
 * go no further. The stored applySettings callback runs only after the options dialog returns
 * Accepted.
 */
#include "app/dialog_commands.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "app/action_icons.h"
#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/help_commands.h"
#include "compile/ui/api_tester_dialog.h"
#include "core/context_id_editor.h"
#include "core/options_form.h"
#include "core/program_folder.h"
#include "core/project_settings_form.h"
#include "core/topic_operations.h"
#include "core/ui/context_id_dialogs.h"
#include "core/ui/node_dialog.h"
#include "core/ui/options_dialog.h"
#include "core/ui/project_settings_dialog.h"
#include "core/ui/user_prompts.h"
#include "help/ui/help_viewers.h"
#include "outputs/output_file_names.h"
#include "text/file_error.h"
#include "text/ini_file.h"

namespace corvinel::app {

namespace {

// These are the Qt style names this system offers, in QStyleFactory order; they go to the options
// form as its list of looks.
std::vector<std::string> qtLooks() {
    std::vector<std::string> looks;
    for (const QString& key : QStyleFactory::keys()) {
        looks.push_back(key.toStdString());
    }
    return looks;
}

}  // namespace

DialogCommands::DialogCommands(ActionRegistry& registry, core::Project& project,
                               ContentTreeView& tree, const core::ProgramFolder& programFolder,
                               core::ui::UserPrompts& prompts, std::function<void()> applySettings,
                               QWidget& window)
    : QObject(&window),
      m_registry(registry),
      m_project(project),
      m_tree(tree),
      m_programFolder(programFolder),
      m_prompts(prompts),
      m_applySettings(std::move(applySettings)),
      m_window(window) {
    using enum core::CommandId;
    // New topic and new header share newNode. The kind travels as an int and is cast back to
    // core::TopicKind there.
    registry.handle(aacNewTopic, *this, [this] { newNode(core::kTopic); });
    registry.handle(aacNewHeader, *this, [this] { newNode(core::kHeader); });
    registry.handle(aaEditTopic, *this, [this] { editNode(); });
    registry.handle(aaSettingProject, *this, [this] { projectSettings(); });
    registry.handle(aaContextIDMap, *this, [this] { contextIds(); });
    registry.handle(aacOption, *this, [this] { options(); });
    registry.handle(aacHTMLHelpAPI, *this, [this] { apiTester(); });
}

void DialogCommands::routeHelp(core::ui::DialogWithHelp& dialog) {
    connectDialogHelp(dialog, m_programFolder);
}

void DialogCommands::newNode(int kind) {
    const auto topicKind = static_cast<core::TopicKind>(kind);
    // The dialog opens with fields proposed from the project settings for that kind.
    core::ui::NodeDialog dialog(topicKind, core::proposeNewNode(m_project.settings(), topicKind),
                                &m_window);
    routeHelp(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    try {
        // The new node is placed relative to the tree's current selection, as a child when the
        // dialog's asChild is set. A FileError leaves the command with a failure message.
        core::createNode(m_project, m_tree.selectedNode(),
                         {topicKind, dialog.asChild(), dialog.fields()});
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
    }
}

void DialogCommands::editNode() {
    core::TreeNode* node = m_tree.selectedNode();
    const auto properties = core::editableProperties(node);
    // An empty result from editableProperties means no dialog is shown at all.
    if (!properties) {
        return;
    }
    core::ui::NodeDialog dialog(*properties, &m_window);
    routeHelp(dialog);
    if (dialog.exec() == QDialog::Accepted) {
        // bookEditEnabled is taken from the properties read before the dialog and passed along
        // with the edited fields.
        core::applyProperties(m_project, *node, {dialog.fields(), properties->bookEditEnabled});
    }
}

void DialogCommands::projectSettings() {
    core::ui::ProjectSettingsDialog dialog(core::fillProjectSettingsForm(m_project),
                                           core::ui::systemPathChooser(), &m_window);
    routeHelp(dialog);
    if (dialog.exec() == QDialog::Accepted) {
        core::applyProjectSettingsForm(m_project, dialog.form());
    }
}

void DialogCommands::contextIds() {
    // The editor works on a copy built from the tree. Changes reach the project only through
    // commit, so Cancel drops them.
    core::ContextIdEditor editor(m_project.tree());
    core::ui::ContextIdListDialog dialog(editor, &m_window);
    routeHelp(dialog);
    if (dialog.exec() == QDialog::Accepted) {
        editor.commit(m_project);
    }
}

void DialogCommands::options() {
    std::vector<core::Shortcut> shortcuts;
    // One shortcut is collected for each main-window command, in the order mainWindowCommands
    // gives them.
    for (const core::CommandInfo& command : core::mainWindowCommands()) {
        shortcuts.push_back(m_registry.shortcutOf(command.id));
    }
    const std::filesystem::path settingFile = m_programFolder.settingFile();
    // The form is held in an optional so it can be built inside the try and still be used after
    // it. A load failure returns before any dialog is made.
    std::optional<core::OptionsForm> form;
    try {
        form.emplace(text::IniFile::load(settingFile), shortcuts, qtLooks(),
                     QApplication::style()->name().toStdString());
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
        return;
    }
    // The form is moved into the dialog, which also gets the setting file's path.
    core::ui::OptionsDialog dialog(std::move(*form), settingFile, core::ui::systemPathChooser(),
                                   commandIcon, &m_window);
    routeHelp(dialog);
    if (dialog.exec() == QDialog::Accepted) {
        m_applySettings();
    }
}

void DialogCommands::apiTester() {
    // The help file's path is the project folder joined with the project name plus
    // kCompiledHelpSuffix. For example, a project named guide gives folder/guide followed by that
    // suffix.
    const std::filesystem::path helpFile =
        m_project.folder() / (m_project.name() + outputs::kCompiledHelpSuffix);
    compile::ui::ApiTesterDialog dialog(helpFile, help::ui::foundHelpEntry(), &m_window);
    routeHelp(dialog);
    // The result of exec is ignored, since nothing is applied after the tester closes.
    dialog.exec();
}

}  // namespace corvinel::app
