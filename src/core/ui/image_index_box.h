#pragma once

#include <QComboBox>

namespace corvinel::core::ui {

// The drop-down list of the 42 tree pictures: each entry its number and the
// picture of that index.
class ImageIndexBox final : public QComboBox {
    Q_OBJECT

  public:
    explicit ImageIndexBox(QWidget* parent = nullptr);
};

}  // namespace corvinel::core::ui
