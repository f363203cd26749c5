/*
 * Builds the main window's menu bar and two top toolbars, the tree panel's toolbar and context
 * menu, and the editor panel's three toolbars. Every entry is an action already held by the
 * ActionRegistry. The lists are command ids with nullopt as a separator, so one QAction object
 * appears in several menus and bars and shares its enabled state and shortcut there.
 * buildMenusAndToolbars returns the empty recent-project menus for other code to fill.
 * buildEditorToolbars returns the heading combo box and installs, once per process, the
 * accessibility factory that names it. The object names set here are how other code finds widgets,
 * for example the Edit menu found by "EditMenu".
 */
#include "app/frame_menus.h"

#include "app/flow_layout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <initializer_list>
#include <optional>

#include "app/action_registry.h"

namespace corvinel::app {

namespace {

using core::CommandId;
using enum core::CommandId;

// A command's place in a menu or toolbar; none stands for a separator.
using Entry = std::optional<CommandId>;
// addEntries tests each entry and turns this value into a separator.
constexpr Entry kSeparator = std::nullopt;
using Entries = std::initializer_list<Entry>;

// The formatting half of the tag menu, repeated on the tag toolbar.
constexpr std::array<Entry, 18> kFormattingCommands = {
    aaEditFont, aaBold,       aaItalic,    aaUnderLine, aaStrikOut,  kSeparator,
    aaList,     aaNumList,    kSeparator,  aaIndent,    aaUnIndent,  kSeparator,
    aaLeftYose, aaCenterYose, aaRightYose, kSeparator,  aaCustomTag, aaDeleteFormat};

// Target can be a QMenu or a QToolBar, since both have addAction and addSeparator. List defaults
// to an initializer list for braced lists, and the std::array constants also fit because only
// range iteration is used.
template <typename Target, typename List = Entries>
void addEntries(Target& target, const ActionRegistry& registry, const List& entries) {
    for (const Entry& entry : entries) {
        if (entry) {
            // The registry's own action object is added by address, so the registry must outlive
            // the menus and toolbars.
            target.addAction(&registry.action(*entry));
        } else {
            target.addSeparator();
        }
    }
}

QMenu* addMenu(QMenuBar& bar, const char* objectName, const QString& title) {
    QMenu* menu = bar.addMenu(title);
    // Object names are built with fromLatin1 from the ASCII literals passed in.
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

QToolBar* makeToolbar(const char* objectName, const QString& title, QWidget* parent) {
    auto* toolbar = new QToolBar(title, parent);
    toolbar->setObjectName(QString::fromLatin1(objectName));
    toolbar->setAccessibleName(title);
    return toolbar;
}

// A toolbar button that runs its action and drops down a menu.
QToolButton* addDropDownButton(QToolBar& toolbar, QAction* action, QMenu* menu,
                               const char* objectName) {
    auto* button = new QToolButton(&toolbar);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setDefaultAction(action);
    button->setMenu(menu);
    // With MenuButtonPopup, a click on the button's main part runs the action and a click on the
    // arrow opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The accessible name is copied from the action's text once, when the button is built.
    button->setAccessibleName(action->text());
    toolbar.addWidget(button);
    return button;
}

// Qt on Linux names a combo box by its current text and leaves its label
// to a relation; a bare toolbar box has no label, so its own name must win.
class NamedComboBoxAccessible final : public QAccessibleWidget {
  public:
    explicit NamedComboBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // For Name the box's own accessibleName wins when it is set, otherwise the current text is
    // used. Value always gives the current text, and other kinds go to the base class.
    QString text(QAccessible::Text kind) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        if (kind == QAccessible::Name && !box->accessibleName().isEmpty()) {
            return box->accessibleName();
        }
        if (kind == QAccessible::Value || kind == QAccessible::Name) {
            return box->currentText();
        }
        return QAccessibleWidget::text(kind);
    }
};

// This returns nullptr for every object except the combo box named SpHBox, so Qt keeps its default
// interfaces for all other objects.
QAccessibleInterface* headingBoxAccessible(const QString&, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    if (box && box->objectName() == QLatin1String("SpHBox")) {
        return new NamedComboBoxAccessible(box);
    }
    return nullptr;
}

}  // namespace

FrameMenus buildMenusAndToolbars(QMainWindow& window, const ActionRegistry& registry) {
    FrameMenus menus;
    QMenuBar& bar = *window.menuBar();
    bar.setObjectName(QStringLiteral("SpTBXToolbar1"));
    bar.setAccessibleName(QStringLiteral("メニューバー"));

    QMenu* file = addMenu(bar, "FileMenu", QStringLiteral("ファイル(&F)"));
    addEntries(*file, registry, {aacNewProject, kSeparator, aacOpenProject, aacSaveProject});
    // The submenu is left empty here and handed out through menus.recentProjects.
    menus.recentProjects = file->addMenu(QStringLiteral("最近使ったプロジェクト"));
    menus.recentProjects->setObjectName(QStringLiteral("RetProjectSubMenu"));
    addEntries(*file, registry, {kSeparator, aacImportHelp, aacExport, kSeparator, aacExit});

    QMenu* edit = addMenu(bar, "EditMenu", QStringLiteral("編集(&E)"));
    addEntries(*edit, registry,
               {aacUndo,    aacRedo,         kSeparator,  aacCut,     aacCopy,     aacPaste,
                aacDelete,  aacSelectAll,    kSeparator,  aacFind,    aacFindNext, aacRep,
                kSeparator, aacNewHeader,    aacNewTopic, kSeparator, aaEditTopic, kSeparator,
                aaUp,       aaDown,          aaRight,     aaLeft,     kSeparator,  aacDelTopic,
                kSeparator, aaSettingProject});

    QMenu* tags = addMenu(bar, "TagMenu", QStringLiteral("タグ(&I)"));
    addEntries(*tags, registry, {aaLink, aaImage, aaBookMark, kSeparator, aaLine, aacInsertTable});
    tags->addSeparator();
    addEntries(*tags, registry, kFormattingCommands);

    QMenu* tools = addMenu(bar, "ToolMenu", QStringLiteral("ツール(&T)"));
    addEntries(*tools, registry,
               {aacCapture, aacSourceEdit, kSeparator, aaContextIDMap, aacHTMLHelpAPI, kSeparator,
                aacUserTool});
    // Filled at every popup by the user-tools commands.
    QMenu* userTools = tools->addMenu(QStringLiteral("ユーザーツールの使用"));
    userTools->setObjectName(QStringLiteral("UserToolSubMenu"));
    // The submenu starts disabled.
    userTools->setEnabled(false);
    addEntries(*tools, registry, {kSeparator, aaChangeSkin, kSeparator, aacOption});

    QMenu* run = addMenu(bar, "RunMenu", QStringLiteral("実行(&R)"));
    addEntries(*run, registry, {aacCompile, aacRun, kSeparator, aacCheckProject});

    QMenu* help = addMenu(bar, "HelpMenu", QStringLiteral("ヘルプ(&H)"));
    addEntries(*help, registry, {aacHelp, aacTutorial, kSeparator, aacWeb, kSeparator, aacVarInfo});

    QToolBar* main = makeToolbar("SpTBXToolbar5", QStringLiteral("メインツールバー"), &window);
    addEntries(*main, registry, {aacNewProject});
    // Giving the drop-down menu the toolbar as parent means it is deleted along with the toolbar.
    menus.recentProjectsDropDown = new QMenu(main);
    menus.recentProjectsDropDown->setObjectName(QStringLiteral("RetProjectDropDown"));
    addDropDownButton(*main, &registry.action(aacOpenProject), menus.recentProjectsDropDown,
                      "OpenProjectButton");
    addEntries(*main, registry,
               {aacSaveProject, kSeparator, aacExport, kSeparator, aacCapture, aacSourceEdit,
                aaContextIDMap, aacHTMLHelpAPI});
    auto* userToolsDropDown = new QMenu(main);
    userToolsDropDown->setObjectName(QStringLiteral("UserToolDropDown"));
    // This drop-down is not returned, so outside this function its object name is the only way to
    // reach it.
    addDropDownButton(*main, &registry.action(aacUserTool), userToolsDropDown,
                      "SpTBXSubmenuItem10");
    addEntries(*main, registry, {aacOption, kSeparator, aacHelp});
    // Both bars go into the top area in the order added: main first, then compile.
    window.addToolBar(Qt::TopToolBarArea, main);

    QToolBar* compile =
        makeToolbar("SpTBXToolbar7", QStringLiteral("コンパイルツールバー"), &window);
    addEntries(*compile, registry, {aacCompile, aacRun});
    window.addToolBar(Qt::TopToolBarArea, compile);
    return menus;
}

// The tree's commands, in the panel's toolbar and the tree's context menu alike.
constexpr std::array<Entry, 11> kTreeCommands = {aacNewHeader, aacNewTopic, kSeparator, aaEditTopic,
                                                 kSeparator,   aaUp,        aaDown,     aaRight,
                                                 aaLeft,       kSeparator,  aacDelTopic};

// Built from kTreeCommands, like buildContentPopup, so the tree's toolbar and its context menu
// carry the same actions in the same order.
QToolBar* buildTreeToolbar(const ActionRegistry& registry, QWidget* parent) {
    QToolBar* toolbar =
        makeToolbar("SpTBXToolbar2", QStringLiteral("コンテンツツールバー"), parent);
    addEntries(*toolbar, registry, kTreeCommands);
    return toolbar;
}

QMenu* buildContentPopup(const ActionRegistry& registry, QWidget* parent) {
    auto* popup = new QMenu(parent);
    popup->setObjectName(QStringLiteral("ContentPopup"));
    popup->setAccessibleName(QStringLiteral("コンテンツメニュー"));
    addEntries(*popup, registry, kTreeCommands);
    return popup;
}

QComboBox* buildEditorToolbars(const ActionRegistry& registry, QWidget& editorPanel) {
    // The three bars flow in one row where the panel is wide enough.
    auto* dock = new QWidget(&editorPanel);
    dock->setObjectName(QStringLiteral("SpTBXDock3"));
    // A FlowLayout on the dock lets the bars wrap into extra rows when the panel narrows.
    auto* flow = new FlowLayout(dock);
    QToolBar* tags = makeToolbar("SpTBXToolbar3", QStringLiteral("タグツールバー"), dock);
    addEntries(*tags, registry, {aaLink, aaImage, aaBookMark, aaLine, aacInsertTable});
    tags->addSeparator();
    addEntries(*tags, registry, kFormattingCommands);
    QToolBar* edit = makeToolbar("SpTBXToolbar4", QStringLiteral("編集ツールバー"), dock);
    addEntries(*edit, registry,
               {aacUndo, aacRedo, kSeparator, aacCut, aacCopy, aacPaste, aacDelete, aacSelectAll,
                kSeparator, aacFind, aacFindNext, aacRep});
    QToolBar* heading = makeToolbar("SpTBXToolbar6", QStringLiteral("見出しツールバー"), dock);
    auto* headingBox = new QComboBox(heading);
    // A static local runs the lambda only once per process, so repeated calls never install the
    // factory twice.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(headingBoxAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    headingBox->setObjectName(QStringLiteral("SpHBox"));
    // This accessible name is what NamedComboBoxAccessible returns as the box's Name.
    headingBox->setAccessibleName(QStringLiteral("見出しスタイル"));
    headingBox->addItems({QStringLiteral("標準"), QStringLiteral("H1"), QStringLiteral("H2"),
                          QStringLiteral("H3"), QStringLiteral("H4"), QStringLiteral("H5"),
                          QStringLiteral("H6")});
    // Index 0 selects the first item.
    headingBox->setCurrentIndex(0);
    heading->addWidget(headingBox);
    // All three bars take the style's toolbar icon size, so the editor bars match one another.
    const int iconSize = editorPanel.style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    for (QToolBar* toolbar : {tags, heading, edit}) {  // the style box at the end of the tags
        toolbar->setIconSize(QSize(iconSize, iconSize));
        flow->addWidget(toolbar);
    }
    // editorPanel must already have a layout, as layout() is used without a check; the dock goes
    // after whatever that layout already holds.
    editorPanel.layout()->addWidget(dock);
    return headingBox;
}

}  // namespace corvinel::app
