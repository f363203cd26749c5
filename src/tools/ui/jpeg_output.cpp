/*
 * Encodes a picture as JPEG bytes through Qt's image writer into a memory buffer, and stretches a
 * picture to an exact size with smooth filtering, ignoring its aspect ratio.
 */
#include "tools/ui/jpeg_output.h"

#include <QBuffer>
#include <QImageWriter>

namespace corvinel::tools::ui {

std::string jpegBytes(const QImage& picture, int quality) {
    if (picture.isNull()) {
        return {};
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        return {};
    }
    // The encoded bytes may hold zero bytes; std::string keeps them all.
    return buffer.data().toStdString();
}

QImage stretched(const QImage& picture, PixelSize size) {
    return picture.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace corvinel::tools::ui
