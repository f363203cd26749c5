/*
 * Adapts the help's contents tree and keyword index to Qt item models without copying them. Each
 * contents index carries the item's position in the contents' item list as its internal id, and
 * kNoItem stands for the invisible root. A row table built up front lets the index of an item's
 * parent be made from the item alone. The keyword model shows one row per index item, indented by
 * its level.
 */
#include "help/ui/help_models.h"

#include <QApplication>
#include <QStyle>

namespace corvinel::help::ui {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ContentsModel::ContentsModel(const HelpContents& contents, QObject* parent)
    : QAbstractItemModel(parent),
      m_contents(contents),
      m_book(QIcon::fromTheme(QStringLiteral("folder"),
                              QApplication::style()->standardIcon(QStyle::SP_DirIcon))),
      m_page(QIcon::fromTheme(QStringLiteral("text-x-generic"),
                              QApplication::style()->standardIcon(QStyle::SP_FileIcon))),
      m_rows(contents.items().size()) {
    // Fills m_rows from every sibling list (the top level and each item's children), so each item
    // gets its row under its own parent.
    const auto number = [this](const std::vector<std::size_t>& siblings) {
        for (std::size_t row = 0; row < siblings.size(); ++row) {
            m_rows[siblings[row]] = static_cast<int>(row);
        }
    };
    number(contents.topLevel());
    for (const ContentsItem& item : contents.items()) {
        number(item.children);
    }
}

const std::vector<std::size_t>& ContentsModel::childrenOf(std::size_t item) const {
    return item == kNoItem ? m_contents.topLevel() : m_contents.items()[item].children;
}

// The invalid root index maps to kNoItem, which childrenOf reads as the top level.
std::size_t ContentsModel::itemOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<std::size_t>(index.internalId()) : kNoItem;
}

QModelIndex ContentsModel::index(int row, int column, const QModelIndex& parent) const {
    const auto& children = childrenOf(itemOf(parent));
    if (row < 0 || column != 0 || static_cast<std::size_t>(row) >= children.size()) {
        return {};
    }
    // The id stored is the item itself, not the row, so parent() and data() need no search.
    return createIndex(row, column, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex ContentsModel::parent(const QModelIndex& child) const {
    const std::size_t item = itemOf(child);
    if (item == kNoItem) {
        return {};
    }
    // For a parent of kNoItem, indexOfItem returns the invalid root index.
    return indexOfItem(m_contents.items()[item].parent);
}

QModelIndex ContentsModel::indexOfItem(std::size_t item) const {
    if (item == kNoItem) {
        return {};
    }
    // Relies on m_rows, which is why the constructor numbers every item before any index is asked
    // for.
    return createIndex(m_rows[item], 0, static_cast<quintptr>(item));
}

int ContentsModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, as Qt expects of a one-column tree.
    if (parent.column() > 0) {
        return 0;
    }
    return static_cast<int>(childrenOf(itemOf(parent)).size());
}

int ContentsModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ContentsModel::data(const QModelIndex& index, int role) const {
    const std::size_t item = itemOf(index);
    if (item == kNoItem) {
        return {};
    }
    const ContentsItem& contentsItem = m_contents.items()[item];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return fromUtf8(contentsItem.name);
        case Qt::DecorationRole:
            // An item with children shows as a book and a leaf as a page, whether or not it links
            // anywhere.
            return contentsItem.children.empty() ? m_page : m_book;
        default:
            return {};
    }
}

IndexModel::IndexModel(const HelpIndex& index, QObject* parent)
    : QAbstractListModel(parent), m_index(index) {}

int IndexModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_index.items().size());
}

QVariant IndexModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_index.items().size()) {
        return {};
    }
    const IndexItem& item = m_index.items()[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            // Each level indents four blanks, so a keyword at level 2 starts after 8; the
            // accessible text leaves them out.
            return QString(item.level * 4, QLatin1Char(' ')) + fromUtf8(item.keyword);
        case Qt::AccessibleTextRole:
            return fromUtf8(item.keyword);
        default:
            return {};
    }
}

}  // namespace corvinel::help::ui
