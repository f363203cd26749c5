#pragma once

#include <QLayout>
#include <QList>

namespace corvinel::app {

// Widgets left to right, wrapping to a new row where the width ends, as
// words in a line: the editor's tool bars share a row when the panel is wide
// enough and take as few rows as they need when it is not.
class FlowLayout final : public QLayout {
  public:
    explicit FlowLayout(QWidget* parent);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Places the items in rect (or only measures, when testOnly); the height used.
    int arrange(const QRect& rect, bool testOnly) const;

    QList<QLayoutItem*> m_items;
};

}  // namespace corvinel::app
