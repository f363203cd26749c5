#pragma once

#include <array>
#include <string>
#include <vector>

#include "translator/resource_maker/gif_encoder.h"

namespace corvinel::translator {

struct NamedPicture {
    std::string resourceName;  // "IDR_GIF1" … "IDR_GIF53"
    IndexedPicture picture;
};

// The colours every picture draws with; index 0 is transparent.
const std::array<Colour, 16>& picturePalette();

// The eleven tree-line pictures and the 42 contents pictures, 16×16 each.
std::vector<NamedPicture> allPictures();

}  // namespace corvinel::translator
