/*
 * Shows the ContentTreeModel as a single-selection tree whose nodes can be moved by dragging one
 * onto another. A right click or the menu key opens the ContentPopup. Enter and double-click emit
 * openRequested. The view never starts an editor of its own: every trigger for renaming in place
 * becomes editRequested. A click on the selected node waits one double-click interval on
 * m_slowClick before it counts as a rename. m_focusedAtPress and m_focusedByClick make sure the
 * click that brings the focus in never counts, and any key, press, double-click or focus loss
 * stops the timer.
 */
#include "app/content_tree_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <utility>

#include "core/topic_operations.h"
#include "core/ui/content_tree_model.h"
#include "core/ui/tree_pictures.h"

namespace corvinel::app {

ContentTreeView::ContentTreeView(core::ui::ContentTreeModel& model, QMenu* popup, QWidget* parent)
    : QTreeView(parent), m_model(model), m_popup(popup) {
    setObjectName(QStringLiteral("ContentTree"));
    setAccessibleName(QStringLiteral("コンテンツツリー"));
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    // The pictures are set before the model is attached, so the first paint already has them.
    m_model.setPictures(core::ui::treePicture);
    setModel(&m_model);
    // Passing the menu's own window flags keeps it a popup window; setParent with only a parent
    // would make it a child widget.
    m_popup->setParent(this, m_popup->windowFlags());

    // Only a drop onto a node counts: overwrite mode makes the whole row "on
    // the node", and the model refuses everything else, which shows the
    // forbidden cursor.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    // With overwrite mode on, every drop position is "on" a row, so the model sees only drops onto
    // nodes.
    setDragDropOverwriteMode(true);
    setDropIndicatorShown(true);
    connect(&m_model, &core::ui::ContentTreeModel::branchDropped, this,
            &ContentTreeView::showDroppedBranch);

    // The triggers of a rename in place; edit() turns each into the edit command.
    setEditTriggers(SelectedClicked | EditKeyPressed);
    connect(this, &QAbstractItemView::doubleClicked, this, &ContentTreeView::openRequested);
}

core::TreeNode* ContentTreeView::selectedNode() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Only the first selected index is used; single selection allows at most one row.
    return selected.isEmpty() ? nullptr : m_model.nodeAt(selected.front());
}

void ContentTreeView::selectNode(const core::TreeNode* node) {
    const QModelIndex index = m_model.indexOf(node);
    // A null node, or one the model has no index for, clears the selection instead.
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ContentTreeView::revealNode(const core::TreeNode& node) {
    // Only the direct parent is expanded; openNode walks up the ancestors to open every level.
    if (const QModelIndex parent = m_model.indexOf(node.parent()); parent.isValid()) {
        expand(parent);
    }
}

void ContentTreeView::showOpenedProject() {
    setFocus(Qt::OtherFocusReason);
    // An empty tree leaves nothing selected.
    selectNode(m_model.rowCount() > 0 ? m_model.nodeAt(m_model.index(0, 0)) : nullptr);
}

void ContentTreeView::openNode(const core::TreeNode& node) {
    // The walk stops at the node whose parent is null, so each ancestor that has a parent gets
    // expanded, from the node's own parent upward.
    for (const core::TreeNode* shown = &node; shown->parent() != nullptr; shown = shown->parent()) {
        revealNode(*shown);
    }
    selectNode(&node);
    setFocus();
    emit openRequested();
}

void ContentTreeView::showDroppedBranch(const QModelIndex& node) {
    // The moved node's parent is expanded so the node shows, then the node itself is expanded so
    // its branch shows too.
    if (const core::TreeNode* moved = m_model.nodeAt(node)) {
        revealNode(*moved);
    }
    expand(node);
    selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
    scrollTo(node);
}

void ContentTreeView::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at = event->pos();
    // For a mouse menu the node under the cursor becomes current. For the keyboard the menu opens
    // at the center of the current row, or at the event's position when there is no current row.
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The menu's commands act on the node under the mouse.
        if (const QModelIndex under = indexAt(at); under.isValid()) {
            selectionModel()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect);
        }
    } else if (currentIndex().isValid()) {
        at = visualRect(currentIndex()).center();
    }
    m_popup->popup(viewport()->mapToGlobal(at));
    event->accept();
}

void ContentTreeView::keyPressEvent(QKeyEvent* event) {
    // Any key cancels a pending slow-click rename.
    m_slowClick.stop();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key goes no further: it would press a default button.
        event->accept();
        emit openRequested();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ContentTreeView::mousePressEvent(QMouseEvent* event) {
    m_slowClick.stop();
    // A click on an unfocused tree: focusInEvent sets m_focusedByClick first, std::exchange
    // returns true and clears it, so m_focusedAtPress is false. The next click finds the flag
    // cleared, so it counts as a second click.
    m_focusedAtPress = hasFocus() && !std::exchange(m_focusedByClick, false);
    QTreeView::mousePressEvent(event);
}

void ContentTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    m_slowClick.stop();
    QTreeView::mouseDoubleClickEvent(event);
}

void ContentTreeView::focusInEvent(QFocusEvent* event) {
    m_focusedByClick = event->reason() == Qt::MouseFocusReason;
    QTreeView::focusInEvent(event);
}

void ContentTreeView::focusOutEvent(QFocusEvent* event) {
    m_slowClick.stop();
    QTreeView::focusOutEvent(event);
}

void ContentTreeView::timerEvent(QTimerEvent* event) {
    // Timers other than the slow-click one go to the base class.
    if (event->timerId() != m_slowClick.timerId()) {
        QTreeView::timerEvent(event);
        return;
    }
    m_slowClick.stop();
    // A rename is not requested if the current node has gone or an edit is already running.
    if (currentIndex().isValid() && state() != EditingState) {
        emit editRequested();
    }
}

bool ContentTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Compilation fails here if the core ever allows renaming in place, since this view would then
    // need a real editor.
    static_assert(!core::kInPlaceRenameAllowed);
    Q_UNUSED(event);
    if (!index.isValid() || state() == EditingState) {
        return false;
    }
    if (trigger == SelectedClicked) {
        // Perhaps the first half of a double-click, which opens the node instead.
        if (m_focusedAtPress) {
            // The timer starts only when the tree already had the focus before the press; a
            // following double-click stops it in mouseDoubleClickEvent.
            m_slowClick.start(QApplication::doubleClickInterval(), this);
        }
    } else if (trigger == AllEditTriggers || (editTriggers() & trigger) != 0) {
        emit editRequested();
    }
    // Always false: no editor opens in the tree.
    return false;
}

}  // namespace corvinel::app
