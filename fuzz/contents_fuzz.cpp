// Any bytes load as "Contents.tdb" or stop with a format error; a loaded
// tree saves to records that load back to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/contents_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel::core;
    const auto noBody = [](const std::string&) { return std::string(); };
    ContentTree tree;
    try {
        parseContents(tree, {reinterpret_cast<const char*>(data), size}, "Contents.tdb", noBody);
    } catch (const ContentsFormatError&) {
    }
    const std::string saved = serializeContents(tree);
    ContentTree reloaded;
    parseContents(reloaded, saved, "Contents.tdb", noBody);
    if (serializeContents(reloaded) != saved) {
        std::abort();
    }
    return 0;
}
