/*
 * Pixel arithmetic for the capture tool: the rectangle a drag spans, the part of it that lies on
 * the picture, and the reduced size at a slider position.
 */
#include "tools/capture_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvinel::tools {

PixelRect areaBetween(PixelPoint from, PixelPoint to) noexcept {
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
            std::abs(to.y - from.y)};
}

PixelRect clippedTo(PixelRect area, PixelSize picture) noexcept {
    // std::max with 0 keeps the clamp's upper bound from falling below its lower bound when a
    // picture side is negative.
    const int left = std::clamp(area.left, 0, std::max(picture.width, 0));
    const int top = std::clamp(area.top, 0, std::max(picture.height, 0));
    // Clamping the right edge from left upward keeps the width at zero or more. An area at left
    // 150 on a picture 100 wide gives left 100 and width 0.
    const int right = std::clamp(area.left + area.width, left, std::max(picture.width, left));
    const int bottom = std::clamp(area.top + area.height, top, std::max(picture.height, top));
    return {left, top, right - left, bottom - top};
}

PixelSize reducedSize(PixelSize full, int ratioPosition) noexcept {
    // Positions outside 1 to 100 are first held to the ends; position 50 on a width of 640 gives
    // 320.
    const double ratio = std::clamp(ratioPosition, kRatioMinimum, kRatioMaximum) / 100.0;
    return {static_cast<int>(std::floor(full.width * ratio)),
            static_cast<int>(std::floor(full.height * ratio))};
}

}  // namespace corvinel::tools
