#pragma once

#include <QObject>
#include <filesystem>
#include <functional>

#include "core/program_folder.h"
#include "core/project.h"
#include "core/ui/user_prompts.h"

class QListWidget;
class QListWidgetItem;
class QMainWindow;

namespace corvinel::app {

class ActionRegistry;
class ContentTreeView;
class EditorCommands;

// Two commands of our own: "既存のヘルプを取り込む…" in the file menu makes a
// project from an HTML Help project or a compiled help and opens it; the
// project check in the run menu lists its findings in the Output pane, where
// activating one opens its topic at the finding's line.
class ImportCheckCommands final : public QObject {
    Q_OBJECT

  public:
    // openProject opens a project file as the open command does.
    ImportCheckCommands(ActionRegistry& registry, QMainWindow& window, core::Project& project,
                        ContentTreeView& tree, EditorCommands& editor, QListWidget& outLog,
                        core::ProgramFolder programFolder, core::ui::UserPrompts& prompts,
                        std::function<void(const std::filesystem::path&)> openProject);

  private:
    void importHelp();
    void checkProject();
    void openFinding(const QListWidgetItem* item);

    QMainWindow& m_window;
    core::Project& m_project;
    ContentTreeView& m_tree;
    EditorCommands& m_editor;
    QListWidget& m_outLog;
    core::ProgramFolder m_programFolder;
    core::ui::UserPrompts& m_prompts;
    std::function<void(const std::filesystem::path&)> m_openProject;
};

}  // namespace corvinel::app
