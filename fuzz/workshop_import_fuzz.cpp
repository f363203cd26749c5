// Any HTML Help Workshop project imports or is refused with a file error
// that leaves no project behind. The input holds the .hhp and, after each
// "\0FILE" separator, the contents, the index and a page it may name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "help_import_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const auto folder = fuzz::scratchFolder("workshop-import");
    std::filesystem::remove_all(folder / "help");
    std::filesystem::create_directories(folder / "help");
    static constexpr const char* kNames[] = {"help.hhp", "toc.hhc", "index.hhk", "page.htm"};
    constexpr std::string_view kSeparator("\0FILE", 5);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* name : kNames) {
        const std::size_t end = rest.find(kSeparator);
        text::writeFileAtomic(folder / "help" / name, rest.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + kSeparator.size());
    }
    fuzz::importAndRemove(folder / "help" / "help.hhp", folder / "project");
    return 0;
}
