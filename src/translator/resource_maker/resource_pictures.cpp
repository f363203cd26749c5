/*
 * Lists every picture the resource maker encodes, each with its resource name. First come the
 * eleven tree-line pictures, each built by connectorPicture from three flags and a box kind. After
 * them come the contents pictures, numbered on from IDR_GIF10.
 */
#include "translator/resource_maker/resource_pictures.h"

namespace corvinel::translator {

std::vector<NamedPicture> allPictures() {
    // The tree pictures take IDR_GIF1 to IDR_GIF9, then IDR_GIF52 and IDR_GIF53, which leaves the
    // numbers between them to the contents pictures.
    std::vector<NamedPicture> pictures = {
        {"IDR_GIF1",
         pictures::connectorPicture({true, false, true}, pictures::Box::kNone)},  // Tree_A
        {"IDR_GIF2",
         pictures::connectorPicture({true, true, true}, pictures::Box::kNone)},  // Tree_B
        {"IDR_GIF3",
         pictures::connectorPicture({true, true, true}, pictures::Box::kPlus)},  // Tree_B_1
        {"IDR_GIF4",
         pictures::connectorPicture({true, true, true}, pictures::Box::kMinus)},  // Tree_B_2
        {"IDR_GIF5",
         pictures::connectorPicture({false, false, false}, pictures::Box::kNone)},  // Tree_C
        {"IDR_GIF6",
         pictures::connectorPicture({true, true, false}, pictures::Box::kNone)},  // Tree_D
        {"IDR_GIF7",
         pictures::connectorPicture({false, true, true}, pictures::Box::kNone)},  // Tree_E
        {"IDR_GIF8",
         pictures::connectorPicture({false, true, true}, pictures::Box::kPlus)},  // Tree_E_1
        {"IDR_GIF9",
         pictures::connectorPicture({false, true, true}, pictures::Box::kMinus)},  // Tree_E_2
        {"IDR_GIF52",
         pictures::connectorPicture({true, false, true}, pictures::Box::kPlus)},  // Tree_F_1
        {"IDR_GIF53",
         pictures::connectorPicture({true, false, true}, pictures::Box::kMinus)},  // Tree_F_2
    };
    // Picture 1 is named IDR_GIF10. With 42 contents pictures, as the header says, the last is
    // IDR_GIF51, just below the two names the tree pictures take.
    for (int imageNumber = 1; imageNumber <= pictures::kContentsPictureCount; ++imageNumber) {
        pictures.push_back(
            {"IDR_GIF" + std::to_string(imageNumber + 9), pictures::contentsPicture(imageNumber)});
    }
    return pictures;
}

}  // namespace corvinel::translator
