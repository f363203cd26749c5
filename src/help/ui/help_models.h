#pragma once

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QIcon>

#include "help/help_contents.h"

namespace corvinel::help::ui {

// The table of contents for a tree view, read straight from the help's
// contents (no copy of the tree): each index's internal id is its item.
class ContentsModel final : public QAbstractItemModel {
    Q_OBJECT

  public:
    ContentsModel(const HelpContents& contents, QObject* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QModelIndex indexOfItem(std::size_t item) const;
    static std::size_t itemOf(const QModelIndex& index);

  private:
    const std::vector<std::size_t>& childrenOf(std::size_t item) const;

    const HelpContents& m_contents;
    QIcon m_book;
    QIcon m_page;
    std::vector<int> m_rows;  // each item's row among its siblings
};

// The index's keywords in a list, sub-keywords indented under theirs.
class IndexModel final : public QAbstractListModel {
    Q_OBJECT

  public:
    IndexModel(const HelpIndex& index, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const HelpIndex& m_index;
};

}  // namespace corvinel::help::ui
