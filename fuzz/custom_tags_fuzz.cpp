// Any CustomTags.tag: the entries read from it write to a file that reads
// back to the same entries.
#include <cstddef>
#include <cstdint>

#include "editor/custom_tags.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const auto tags = editor::parseCustomTags({reinterpret_cast<const char*>(data), size});
    fuzz::require(editor::parseCustomTags(editor::customTagsFileBytes(tags)) == tags);
    editor::CustomTagList list(tags);
    for (std::size_t i = 0; i <= tags.size(); ++i) {
        list.choose(i);
    }
    return 0;
}
