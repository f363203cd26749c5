#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>

#include "core/content_tree.h"

namespace corvinel::core::ui {

// The content tree as a Qt item model: one column, a row per node, the
// node's title and picture. It holds no copy of the tree; it follows the
// tree's notifications, so every change made through the logic layer shows
// at once. Dropping a node onto another moves its branch there.
class ContentTreeModel final : public QAbstractItemModel, private ContentTreeObserver {
    Q_OBJECT

  public:
    // The picture of a tree image index; none by default.
    using Pictures = std::function<QIcon(int imageIndex)>;
    // Moves a dropped branch onto the target and returns the moved node;
    // by default only the tree changes.
    using DropBranch = std::function<TreeNode&(TreeNode& dragged, TreeNode& target)>;

    explicit ContentTreeModel(ContentTree& tree, QObject* parent = nullptr);
    ~ContentTreeModel() override;

    void setPictures(Pictures pictures);
    void setDropBranch(DropBranch dropBranch) { m_dropBranch = std::move(dropBranch); }

    TreeNode* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(const TreeNode* node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The one column's title, for screen readers (the view hides the header).
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

  signals:
    // A drop moved this node with its branch; the view expands and selects it.
    void branchDropped(const QModelIndex& node);

  private:
    // The dragged node, when data comes from this model's own drag and the
    // node is still in the tree.
    TreeNode* draggedNode(const QMimeData* data) const;

    void aboutToInsert(const TreeNode* parent, std::size_t row) override;
    void inserted(const TreeNode& node) override;
    void aboutToRemove(const TreeNode& node) override;
    void removed(const TreeNode* parent, std::size_t row) override;
    void aboutToMove(const TreeNode& node, const TreeNode* newParent,
                     std::size_t destinationRow) override;
    void moved(const TreeNode& node) override;
    void aboutToReset() override;
    void reset() override;
    void itemChanged(const TreeNode& node) override;

    ContentTree& m_tree;
    Pictures m_pictures;
    DropBranch m_dropBranch;
    Subscription m_treeSubscription;
};

}  // namespace corvinel::core::ui
