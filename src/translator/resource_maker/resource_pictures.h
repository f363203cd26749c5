#pragma once

#include <string>
#include <vector>

#include "translator/resource_maker/gif_encoder.h"

namespace corvinel::translator {

struct NamedPicture {
    std::string resourceName;  // "IDR_GIF1" … "IDR_GIF53"
    IndexedPicture picture;
};

// The eleven tree-line pictures and the 42 contents pictures, 16×16 each.
std::vector<NamedPicture> allPictures();

}  // namespace corvinel::translator
