/*
 * Draws each line of a list with one fixed picture for every line and that line's own text, and
 * gives every line the same fixed height. drawAsPictureLines installs the delegate on a
 * QListWidget and sets the list's minimum size from a row count.
 */
#include "core/ui/picture_lines.h"

#include <QListWidget>
#include <QPainter>

namespace corvinel::core::ui {

namespace {

constexpr QPoint kPictureAt(1, 2);
constexpr QPoint kTextAt(20, 3);

}  // namespace

PictureLineDelegate::PictureLineDelegate(QIcon picture, QObject* parent)
    : QStyledItemDelegate(parent), m_picture(std::move(picture)) {}

void PictureLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The whole background is painted here instead of by the style, so the selected line takes the
    // palette's highlight colour and the others its base colour.
    painter->fillRect(option.rect,
                      option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    m_picture.paint(painter, QRect(option.rect.topLeft() + kPictureAt, QSize(16, 16)));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(option.rect.adjusted(kTextAt.x(), kTextAt.y(), 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        // Where the keyboard is, also on a line not yet chosen.
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

QSize PictureLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // Width is the text's start plus its advance plus 4 spare pixels, and height is always
    // kLineHeight. A text 100 pixels wide gives 124 by 20.
    return {kTextAt.x() + option.fontMetrics.horizontalAdvance(index.data().toString()) + 4,
            kLineHeight};
}

void drawAsPictureLines(QListWidget& list, QIcon picture, int rows) {
    // The delegate is parented to the list, so the list deletes it.
    list.setItemDelegate(new PictureLineDelegate(std::move(picture), &list));
    list.setUniformItemSizes(true);
    // With 10 rows this asks for at least 260 by 200 pixels.
    list.setMinimumSize(260, rows * PictureLineDelegate::kLineHeight);
}

}  // namespace corvinel::core::ui
