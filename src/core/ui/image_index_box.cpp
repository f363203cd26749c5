/*
 * Fills a combo box with one entry per tree picture, numbered from 0, each shown with its picture,
 * and twelve rows visible at once.
 */
#include "core/ui/image_index_box.h"

#include "core/ui/tree_pictures.h"
#include "pictures/tree_pictures.h"

namespace corvinel::core::ui {

ImageIndexBox::ImageIndexBox(QWidget* parent) : QComboBox(parent) {
    for (int index = 0; index < pictures::kContentsPictureCount; ++index) {
        addItem(treePicture(index), QString::number(index));
    }
    setMaxVisibleItems(12);
}

}  // namespace corvinel::core::ui
