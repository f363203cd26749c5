#include "translator/command_line.h"

namespace corvinel::translator {

namespace {

bool isSeparator(char c) noexcept {
    return static_cast<unsigned char>(c) <= 0x20;
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
    // Double quotes and blanks never occur inside a Shift_JIS double-byte
    // character, so the bytes can be looked at one by one.
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSeparator(line[i])) {
            ++i;
            continue;
        }
        std::string argument;
        bool quoted = false;
        for (; i < line.size() && (quoted || !isSeparator(line[i])); ++i) {
            if (line[i] == '"') {
                quoted = !quoted;
            } else {
                argument.push_back(line[i]);
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace corvinel::translator
