/*
 * Turns the palette-indexed contents pictures into QIcons, which are built once on the first call
 * and then looked up by tree image index.
 */
#include "core/ui/tree_pictures.h"

#include <QImage>
#include <QPixmap>
#include <array>

#include "pictures/tree_pictures.h"

namespace corvinel::core::ui {

namespace {

QImage imageOf(const pictures::IndexedPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    const auto& palette = pictures::picturePalette();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Pixels are stored row by row, so pixel (x, y) sits at y * width + x; palette index 0
            // becomes fully transparent and any other index its opaque colour.
            const auto index = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
            const pictures::Colour& colour = palette[index];
            image.setPixel(
                x, y, index == 0 ? qRgba(0, 0, 0, 0) : qRgb(colour.red, colour.green, colour.blue));
        }
    }
    return image;
}

}  // namespace

QIcon treePicture(int imageIndex) {
    // Icon i comes from contentsPicture(i + 1) because the pictures are counted from 1. The icons
    // are made in a static at the first call, so that call needs a running QGuiApplication for the
    // pixmaps.
    static const std::array<QIcon, pictures::kContentsPictureCount> icons = [] {
        std::array<QIcon, pictures::kContentsPictureCount> made;
        for (int index = 0; index < pictures::kContentsPictureCount; ++index) {
            made[static_cast<std::size_t>(index)] =
                QIcon(QPixmap::fromImage(imageOf(pictures::contentsPicture(index + 1))));
        }
        return made;
    }();
    if (imageIndex < 0 || imageIndex >= pictures::kContentsPictureCount) {
        return {};
    }
    return icons[static_cast<std::size_t>(imageIndex)];
}

}  // namespace corvinel::core::ui
