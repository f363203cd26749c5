#pragma once

class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace corvinel::app {

class ActionRegistry;

// The menus whose entries are filled when they open.
struct FrameMenus {
    QMenu* recentProjects = nullptr;          // RetProjectSubMenu
    QMenu* recentProjectsDropDown = nullptr;  // the open button's drop-down
};

// The menu bar SpTBXToolbar1 and the top toolbars SpTBXToolbar5 (main) and
// SpTBXToolbar7 (compile), each command where its subsystem puts it.
FrameMenus buildMenusAndToolbars(QMainWindow& window, const ActionRegistry& registry);

// SpTBXToolbar2 of the content-tree panel.
QToolBar* buildTreeToolbar(const ActionRegistry& registry, QWidget* parent);

// ContentPopup, the content tree's context menu: the toolbar's commands.
QMenu* buildContentPopup(const ActionRegistry& registry, QWidget* parent);

// The editor toolbars SpTBXToolbar3 (tags), SpTBXToolbar4 (editing) and
// SpTBXToolbar6 (the heading-style box SpHBox, returned), laid out in the
// editor panel.
QComboBox* buildEditorToolbars(const ActionRegistry& registry, QWidget& editorPanel);

}  // namespace corvinel::app
