#pragma once

namespace corvinel::tools {

// Screen and picture places in pixels of the device, not of scaled windows.
struct PixelPoint {
    int x = 0;
    int y = 0;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool empty() const noexcept { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    PixelSize size() const noexcept { return {width, height}; }
    bool empty() const noexcept { return size().empty(); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The area between two corners whichever way the drag went: |x2 - x1| wide,
// from the smaller coordinates. Equal coordinates give an empty area.
PixelRect areaBetween(PixelPoint from, PixelPoint to) noexcept;

// The part of the area that lies on a picture of that size (a drag may
// leave the picture); empty when none does.
PixelRect clippedTo(PixelRect area, PixelSize picture) noexcept;

inline constexpr int kRatioMinimum = 1;
inline constexpr int kRatioMaximum = 100;

// The reduced size at a ratio slider position: each side times position / 100
// held as a double, rounded down. 0.29 is held just below itself, so 29 on a
// width of 100 gives 28, as authors who know the tool expect.
PixelSize reducedSize(PixelSize full, int ratioPosition) noexcept;

}  // namespace corvinel::tools
