// chatty-tool: prints $CHATTY_TOOL_BYTES (10 MiB) of numbered 80-byte lines
// as fast as it can, in 4 KiB writes, as a compiler with a lot to say would.
// Its arguments (the project file a compiler gets) are ignored.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
    const char* bytes = std::getenv("CHATTY_TOOL_BYTES");
    const long total = bytes != nullptr ? std::strtol(bytes, nullptr, 10) : 10 << 20;
    std::string chunk;
    long written = 0;
    for (long line = 0; written < total; ++line) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Compiling page %010ld.htm ........................................\r\n",
                      line);
        chunk += text;
        if (chunk.size() >= 4096 || written + static_cast<long>(chunk.size()) >= total) {
            const std::size_t size = std::min<std::size_t>(chunk.size(), total - written);
            if (::write(STDOUT_FILENO, chunk.data(), size) != static_cast<ssize_t>(size)) {
                return 1;
            }
            written += static_cast<long>(size);
            chunk.clear();
        }
    }
    return 0;
}
