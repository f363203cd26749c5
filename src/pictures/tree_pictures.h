#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace corvinel::pictures {

// The tree pictures the content tree shows and the web help draws: 16×16
// palette pictures, drawn by the program itself.

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// One palette index per pixel, row by row.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The colours every picture draws with; index 0 is transparent.
const std::array<Colour, 16>& picturePalette();

// The contents pictures, numbered 1 to 42: a node with image index i shows
// picture i + 1 (books, folders, then pages, each plain and marked new).
inline constexpr int kContentsPictureCount = 42;
IndexedPicture contentsPicture(int imageNumber);

// The dotted tree lines leaving the centre, with a plus or minus box on it.
struct Arms {
    bool up;
    bool down;
    bool right;
};
enum class Box { kNone, kPlus, kMinus };
IndexedPicture connectorPicture(Arms arms, Box box);

}  // namespace corvinel::pictures
