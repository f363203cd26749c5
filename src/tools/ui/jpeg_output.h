#pragma once

#include <QImage>
#include <string>

#include "tools/capture_geometry.h"

namespace corvinel::tools::ui {

// The picture as a JPEG file's bytes at the quality (1 to 100), through Qt's
// image writer; empty when it cannot make them (an empty picture).
std::string jpegBytes(const QImage& picture, int quality);

// The picture stretched to the size.
QImage stretched(const QImage& picture, PixelSize size);

}  // namespace corvinel::tools::ui
