#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvinel::translator {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// A palette picture: one palette index per pixel, row by row.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// GIF89a bytes of the picture with a 16-colour palette; palette index 0 is
// transparent.
std::string encodeGif(const IndexedPicture& picture, const std::array<Colour, 16>& palette);

}  // namespace corvinel::translator
