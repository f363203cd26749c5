// Split arguments, each written back in double quotes, split into the same
// arguments: none keeps a quote, and positions survive empty ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "translator/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using corvinel::translator::splitCommandLine;
    const auto arguments = splitCommandLine({reinterpret_cast<const char*>(data), size});
    std::string line;
    for (const auto& argument : arguments) {
        if (argument.find('"') != std::string::npos) {
            std::abort();
        }
        line += "\"" + argument + "\" ";
    }
    if (splitCommandLine(line) != arguments) {
        std::abort();
    }
    return 0;
}
