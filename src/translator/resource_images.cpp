/*
 * Writes pictures carried as resources into files, skipping any file that is already there, and
 * names each picture on the console as it is written. The tree-line set pairs eleven resource
 * names with fixed file names under the output's "Images" folder.
 */
#include "translator/resource_images.h"

#include <array>
#include <stdexcept>
#include <string>

#include "text/files.h"
#include "text/sjis.h"
#include "translator/resources.h"

namespace corvinel::translator {

void writeResourceImage(std::string_view resourceName, const std::filesystem::path& file,
                        Console& console) {
    // The error code is ignored: exists() then returns false, and the picture is written.
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        return;
    }
    const auto bytes = findResource(resourceName);
    // A name with no resource throws before anything is printed or written.
    if (!bytes) {
        throw std::logic_error("missing resource " + std::string(resourceName));
    }
    console.line(std::string(resourceName) + text::sjisLiteral("リソースの出力・・・"));
    // A picture is only ever written where none is: nothing to replace safely.
    text::writeDerivedFile(file, *bytes);
}

void writeTreeImages(const std::filesystem::path& outputFolder, Console& console) {
    struct TreeImage {
        std::string_view resourceName;
        std::string_view fileName;
    };
    static constexpr std::array<TreeImage, 11> kTreeImages = {{
        {"IDR_GIF1", "Tree_A.gif"},
        {"IDR_GIF2", "Tree_B.gif"},
        {"IDR_GIF3", "Tree_B_1.gif"},
        {"IDR_GIF4", "Tree_B_2.gif"},
        {"IDR_GIF5", "Tree_C.gif"},
        {"IDR_GIF6", "Tree_D.gif"},
        {"IDR_GIF7", "Tree_E.gif"},
        {"IDR_GIF8", "Tree_E_1.gif"},
        {"IDR_GIF9", "Tree_E_2.gif"},
        {"IDR_GIF52", "Tree_F_1.gif"},
        {"IDR_GIF53", "Tree_F_2.gif"},
    }};
    for (const TreeImage& image : kTreeImages) {
        // For example, "IDR_GIF1" goes to outputFolder/Images/Tree_A.gif.
        writeResourceImage(image.resourceName, outputFolder / "Images" / image.fileName, console);
    }
}

}  // namespace corvinel::translator
