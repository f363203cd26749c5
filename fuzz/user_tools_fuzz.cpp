// Any Settings/tools.db: the tools read from it write to a file that reads
// back to the same tools, and each has its menu caption.
#include <cstddef>
#include <cstdint>

#include "core/user_tools.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const auto folder = fuzz::scratchFolder("user-tools");
    text::writeFileAtomic(folder / "tools.db", {reinterpret_cast<const char*>(data), size});
    const auto tools = core::readUserToolsFile(folder / "tools.db");
    core::writeUserToolsFile(folder / "saved" / "tools.db", tools);
    fuzz::require(core::readUserToolsFile(folder / "saved" / "tools.db") == tools);
    fuzz::require(core::parseUserTools(core::userToolsFileBytes(tools)) == tools);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        fuzz::require(core::userToolCaption(i, tools[i]).bytes().ends_with(tools[i].Name.bytes()));
    }
    return 0;
}
