#pragma once

#include <QIcon>

namespace corvinel::core::ui {

// The picture of a tree image index (0 to 41), as the web help draws it too;
// a null icon for any other index.
QIcon treePicture(int imageIndex);

}  // namespace corvinel::core::ui
