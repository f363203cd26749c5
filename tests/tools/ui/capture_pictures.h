#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <cmath>

namespace corvinel::testing {

// A picture a JPEG keeps well: smooth ramps and large blocks on the 16-pixel grid.
inline QImage rampsAndBlocks(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
        }
    }
    QPainter painter(&picture);
    painter.fillRect(16, 16, 48, 32, QColor(200, 30, 30));
    painter.fillRect(width - 64, height - 48, 48, 32, QColor(20, 60, 220));
    return picture;
}

// The mean difference of the colour channels of two pictures of one size; a
// large number when the sizes differ.
inline double meanDifference(const QImage& first, const QImage& second) {
    if (first.size() != second.size() || first.isNull()) {
        return 1e9;
    }
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace corvinel::testing
