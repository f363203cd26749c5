#pragma once

#include <filesystem>
#include <string_view>

#include "translator/console.h"

namespace corvinel::translator {

// Writes the picture resource to the file unless a file is there already:
// pictures are never replaced, and a second run prints nothing for them.
void writeResourceImage(std::string_view resourceName, const std::filesystem::path& file,
                        Console& console);

// The eleven tree-line pictures into the output's "Images" folder.
void writeTreeImages(const std::filesystem::path& outputFolder, Console& console);

}  // namespace corvinel::translator
