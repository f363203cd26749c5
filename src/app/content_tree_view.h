#pragma once

#include <QBasicTimer>
#include <QTreeView>

namespace corvinel::core {
class TreeNode;
}

namespace corvinel::core::ui {
class ContentTreeModel;
}

class QMenu;

namespace corvinel::app {

// ContentTree: the content tree with its pictures, its context menu
// ContentPopup, dragging a node onto another, and no renaming in place.
class ContentTreeView final : public QTreeView {
    Q_OBJECT

  public:
    // The popup becomes the view's child.
    ContentTreeView(core::ui::ContentTreeModel& model, QMenu* popup, QWidget* parent = nullptr);

    core::TreeNode* selectedNode() const;
    // Selects node (none clears the selection) and makes it the current one.
    void selectNode(const core::TreeNode* node);
    // Opens node's parent one level, so the node shows.
    void revealNode(const core::TreeNode& node);
    // After a project opened: the tree has the keyboard focus and its first node is selected.
    void showOpenedProject();
    // Shows node with every folded ancestor opened, selects it and asks the
    // editor to open it, as Enter on it does.
    void openNode(const core::TreeNode& node);

    QMenu& popup() const noexcept { return *m_popup; }

  signals:
    // Enter or a double-click on a node: the editor workspace opens it.
    void openRequested();
    // A rename in place was about to start (F2, or a slow second click on the
    // selected node); the edit command runs instead.
    void editRequested();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

  private:
    void showDroppedBranch(const QModelIndex& node);

    core::ui::ContentTreeModel& m_model;
    QMenu* m_popup = nullptr;
    // A click on the selected node is a rename attempt once no double-click,
    // key or other click follows within the double-click time.
    QBasicTimer m_slowClick;
    // Whether the tree had the focus before the last click began: the click
    // that brings the focus in is a first click, never a second one. Qt
    // gives a clicked widget the focus before it sees the press.
    bool m_focusedAtPress = false;
    bool m_focusedByClick = false;
};

}  // namespace corvinel::app
