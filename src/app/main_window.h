#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/program_folder.h"
#include "core/project.h"
#include "core/project_lock.h"
#include "core/recent_projects.h"
#include "core/ui/user_prompts.h"

class QComboBox;
class QListWidget;
class QMenu;
class QTimer;

namespace corvinel::text {
class FileError;
}

namespace corvinel::core::ui {
class ContentTreeModel;
}

namespace corvinel::help::ui {
class HelpViewers;
}

namespace corvinel::app {

class ActionRegistry;
class ContentTreeView;
class EditStatusBar;
class EditorCommands;
class GestureFilter;
class TagCommands;

// The frame TFormMain: menus, toolbars, docks, status bar, the action
// registry and the open project. Dialogs, the editor and the build come from
// their own subsystems.
class MainWindow final : public QMainWindow, private core::ProjectObserver {
    Q_OBJECT

  public:
    // prompts: none gives message boxes and the file dialog.
    explicit MainWindow(core::ProgramFolder programFolder,
                        std::unique_ptr<core::ui::UserPrompts> prompts = {});
    ~MainWindow() override;

    core::Project& project() noexcept { return m_project; }
    ActionRegistry& registry() noexcept { return *m_registry; }
    const core::AppSettings& appSettings() const noexcept { return m_settings; }

    // Reads Setting.ini and applies it: options, toolbars, [HotKey].
    void loadAppSettings();

    // Once the window is shown: a one-shot timer opens the project the
    // command line names.
    void openAfterShown(std::vector<std::string> arguments);

    // Asks about the open project first; a failure is shown naming its file.
    void openProject(const std::filesystem::path& projectFile);

    // The idle update of every command's enabled state and of the status bar.
    void updateCommandStates();

    // Every panel and toolbar, those of the editor panel included.
    QMenu* createPopupMenu() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildFrame();
    void connectCommands();
    void fillRecentProjects(QMenu& menu);
    void chooseAndOpenProject();
    // False when the save failed (already reported).
    bool saveProject();
    void writeWindowLayout();
    void showFileError(const text::FileError& error);
    void showProjectCaption();

    void opened() override;
    void closed() override;
    void modifiedChanged(bool modified) override;

    core::ProgramFolder m_programFolder;
    std::unique_ptr<core::ui::UserPrompts> m_prompts;
    std::unique_ptr<help::ui::HelpViewers> m_helpEntry;
    core::AppSettings m_settings;
    core::RecentProjects m_recentProjects;
    core::Project m_project;
    // The open project's claim against a second Corvinel.
    std::optional<core::ProjectLock> m_projectLock;
    core::Subscription m_projectSubscription;
    std::unique_ptr<core::ui::ContentTreeModel> m_treeModel;
    ActionRegistry* m_registry = nullptr;
    ContentTreeView* m_contentTree = nullptr;
    QListWidget* m_outLog = nullptr;
    QWidget* m_editorPanel = nullptr;
    EditorCommands* m_editor = nullptr;
    TagCommands* m_tags = nullptr;
    QComboBox* m_headingBox = nullptr;
    EditStatusBar* m_statusBar = nullptr;
    GestureFilter* m_gestures = nullptr;
    QTimer* m_commandLineTimer = nullptr;
    QTimer* m_idleTimer = nullptr;
    std::vector<std::string> m_arguments;
};

}  // namespace corvinel::app
