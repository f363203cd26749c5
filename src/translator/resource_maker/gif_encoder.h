#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/tree_pictures.h"

namespace corvinel::translator {

using pictures::Colour;
using pictures::IndexedPicture;

// GIF89a bytes of the picture with a 16-colour palette; palette index 0 is
// transparent.
std::string encodeGif(const IndexedPicture& picture, const std::array<Colour, 16>& palette);

}  // namespace corvinel::translator
