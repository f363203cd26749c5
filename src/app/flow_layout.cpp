/*
 * Places its items in rows, left to right, like wrapped text. arrange does both the real placement
 * for setGeometry and the measurement for heightForWidth, so the measured height matches the
 * placed one. Empty items are skipped when placing and in sizeHint. The layout owns its items and
 * deletes them in the destructor.
 */
#include "app/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace corvinel::app {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

FlowLayout::~FlowLayout() {
    // takeAt returns nullptr once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    // QList::value returns nullptr for an index out of range.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    // Returns no expanding direction.
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), true);
}

QSize FlowLayout::minimumSize() const {
    // The minimum is the largest single item minimum, since each item can wrap onto its own row.
    // Empty items are counted here too.
    QSize size;
    for (const QLayoutItem* item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    return size;
}

QSize FlowLayout::sizeHint() const {
    QSize size;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty()) {
            // The hint lays all visible items in one row: the widths are summed and the tallest
            // height is kept.
            size.rwidth() += item->sizeHint().width();
            size.setHeight(std::max(size.height(), item->sizeHint().height()));
        }
    }
    return size;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, false);
}

int FlowLayout::arrange(const QRect& rect, bool testOnly) const {
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) {
            continue;  // a hidden tool bar takes no room
        }
        const QSize hint = item->sizeHint();
        // A wrap happens only when the row already holds an item, so an item wider than the rect
        // still starts a row instead of wrapping forever. For example, with a rect 300 wide at x
        // 0, after a 200-wide item a 150-wide one gives 350 > 300 and wraps.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += rowHeight;
            rowHeight = 0;
        }
        // A bar wider than the row keeps the row's width; the rest goes to its overflow button.
        const int width = std::min(hint.width(), rect.width());
        if (!testOnly) {
            item->setGeometry(QRect(QPoint(x, y), QSize(width, hint.height())));
        }
        x += width;
        rowHeight = std::max(rowHeight, hint.height());
    }
    // The result is the height measured from the rect's top; no visible items give 0.
    return y + rowHeight - rect.y();
}

}  // namespace corvinel::app
