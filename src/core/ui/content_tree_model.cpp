/*
 * Shows the ContentTree to Qt views without copying it: each index carries its TreeNode as the
 * internal pointer, and rows and parents are read from the tree on every call. The tree's observer
 * callbacks wrap each insert, remove, move and reset in the matching begin and end calls. A drag
 * carries the node's address as text; a drop finds that address among the tree's nodes, runs
 * m_dropBranch and emits branchDropped.
 */
#include "core/ui/content_tree_model.h"

#include <QMimeData>

#include "core/tree_moves.h"
#include "text/ui/qt_text.h"

namespace corvinel::core::ui {

namespace {

// Drags carry the node's address: they never leave this process's tree, and
// the address is looked up in the tree before it is used.
const QString kNodeMimeType = QStringLiteral("application/x-corvinel-content-node");

int rowOf(std::size_t row) {
    return static_cast<int>(row);
}

}  // namespace

// The default drop action and m_tree both refer to the tree, so the tree must outlive the model;
// subscribing comes last, once every member is set.
ContentTreeModel::ContentTreeModel(ContentTree& tree, QObject* parent)
    : QAbstractItemModel(parent),
      m_tree(tree),
      m_dropBranch([&tree](TreeNode& dragged, TreeNode& target) -> TreeNode& {
          return moveBranch(tree, dragged, target);
      }) {
    m_treeSubscription = m_tree.subscribe(*this);
}

ContentTreeModel::~ContentTreeModel() = default;

void ContentTreeModel::setPictures(Pictures pictures) {
    m_pictures = std::move(pictures);
    // An empty tree has no row to name, so nothing is emitted.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    }
}

TreeNode* ContentTreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex ContentTreeModel::indexOf(const TreeNode* node) const {
    // createIndex takes a non-const pointer; the row is the node's current place under its parent.
    return node == nullptr ? QModelIndex()
                           : createIndex(rowOf(node->row()), 0, const_cast<TreeNode*>(node));
}

QModelIndex ContentTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0) {
        return {};
    }
    // An invalid parent index gives a null node, which the tree takes as the roots, as in
    // rowCount.
    return indexOf(m_tree.sibling(nodeAt(parent), static_cast<std::size_t>(row)));
}

QModelIndex ContentTreeModel::parent(const QModelIndex& child) const {
    const TreeNode* node = nodeAt(child);
    return node == nullptr ? QModelIndex() : indexOf(node->parent());
}

int ContentTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) {
        return 0;
    }
    return rowOf(m_tree.siblingCount(nodeAt(parent)));
}

int ContentTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ContentTreeModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = nodeAt(index);
    if (node == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return text::ui::fromSjis(node->text());
        case Qt::DecorationRole:
            // Without a picture function set, no decoration is shown.
            return m_pictures ? QVariant(m_pictures(node->imageIndex())) : QVariant();
        default:
            return {};
    }
}

QVariant ContentTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal &&
        (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        return QStringLiteral("コンテンツ");
    }
    return {};
}

Qt::ItemFlags ContentTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;  // nothing is dropped between or below the nodes
    }
    // Titles change through the edit command, never in place.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

Qt::DropActions ContentTreeModel::supportedDropActions() const {
    return Qt::MoveAction;
}

Qt::DropActions ContentTreeModel::supportedDragActions() const {
    return Qt::MoveAction;
}

QStringList ContentTreeModel::mimeTypes() const {
    return {kNodeMimeType};
}

QMimeData* ContentTreeModel::mimeData(const QModelIndexList& indexes) const {
    // Only a single-node drag is encoded; anything else gives no data.
    if (indexes.size() != 1 || nodeAt(indexes.front()) == nullptr) {
        return nullptr;
    }
    auto* data = new QMimeData;
    // The node's address, written as decimal text.
    const auto address = reinterpret_cast<quintptr>(nodeAt(indexes.front()));
    data->setData(kNodeMimeType, QByteArray::number(address));
    return data;
}

TreeNode* ContentTreeModel::draggedNode(const QMimeData* data) const {
    if (data == nullptr || !data->hasFormat(kNodeMimeType)) {
        return nullptr;
    }
    bool ok = false;
    // toULongLong fails on anything that is not a number; the address is then only compared with
    // the nodes' addresses and is never dereferenced unless a node matches.
    const quintptr address = data->data(kNodeMimeType).toULongLong(&ok);
    TreeNode* found = nullptr;
    if (ok) {
        m_tree.forEach([&](TreeNode& node) {
            if (reinterpret_cast<quintptr>(&node) == address) {
                found = &node;
            }
        });
    }
    return found;
}

bool ContentTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                       const QModelIndex& parent) const {
    // Only onto a node: row -1 with the node under the mouse as parent.
    const TreeNode* dragged = draggedNode(data);
    // canDrop refuses a null target, so a drop on the empty area fails as well.
    return action == Qt::MoveAction && row == -1 && dragged != nullptr &&
           canDrop(*dragged, nodeAt(parent));
}

bool ContentTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                    int column, const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) {
        return false;
    }
    // canDropMimeData has just checked that both nodes exist; the tree's own move notifications
    // update the view during this call.
    TreeNode& moved = m_dropBranch(*draggedNode(data), *nodeAt(parent));
    // Emitted after the move, so the index gives the node's new place.
    emit branchDropped(indexOf(&moved));
    // The view must not remove the source rows: the tree moved them already.
    return false;
}

void ContentTreeModel::aboutToInsert(const TreeNode* parent, std::size_t row) {
    // Qt's begin call must come before the tree changes and its end call after; inserted closes
    // what this opens.
    beginInsertRows(indexOf(parent), rowOf(row), rowOf(row));
}

void ContentTreeModel::inserted(const TreeNode&) {
    endInsertRows();
}

void ContentTreeModel::aboutToRemove(const TreeNode& node) {
    // Parent and row are read here, while the node is still in its old place; removed closes the
    // removal.
    beginRemoveRows(indexOf(node.parent()), rowOf(node.row()), rowOf(node.row()));
}

void ContentTreeModel::removed(const TreeNode*, std::size_t) {
    endRemoveRows();
}

void ContentTreeModel::aboutToMove(const TreeNode& node, const TreeNode* newParent,
                                   std::size_t destinationRow) {
    beginMoveRows(indexOf(node.parent()), rowOf(node.row()), rowOf(node.row()), indexOf(newParent),
                  rowOf(destinationRow));
}

void ContentTreeModel::moved(const TreeNode&) {
    endMoveRows();
}

void ContentTreeModel::aboutToReset() {
    beginResetModel();
}

void ContentTreeModel::reset() {
    endResetModel();
}

void ContentTreeModel::itemChanged(const TreeNode& node) {
    const QModelIndex changed = indexOf(&node);
    // Only this node's row is named; all of its roles may have changed.
    emit dataChanged(changed, changed);
}

}  // namespace corvinel::core::ui
