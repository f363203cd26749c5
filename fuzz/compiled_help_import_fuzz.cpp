// Any bytes taken for a compiled help import through chmlib or are refused
// with a file error that leaves no project behind: what would crash chmlib
// must be caught by the layout checks before it opens the file.
#include <cstddef>
#include <cstdint>

#include "help_import_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const auto folder = fuzz::scratchFolder("compiled-help-import");
    text::writeFileAtomic(folder / "help.chm", {reinterpret_cast<const char*>(data), size});
    fuzz::importAndRemove(folder / "help.chm", folder / "project");
    return 0;
}
