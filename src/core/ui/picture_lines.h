#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

class QListWidget;

namespace corvinel::core::ui {

// A list drawn as the menus' lists are: every line 20 pixels high, the
// command's picture at (1, 2), the text at (20, 3), the highlight colour on
// the selected line.
class PictureLineDelegate final : public QStyledItemDelegate {
  public:
    static constexpr int kLineHeight = 20;

    PictureLineDelegate(QIcon picture, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    QIcon m_picture;
};

// The list drawn so, with room for rows lines.
void drawAsPictureLines(QListWidget& list, QIcon picture, int rows);

}  // namespace corvinel::core::ui
