// A body read from any topic file reads back unchanged after it is stored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/contents_store.h"
#include "text/lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const std::string body = core::topicBodyOf({reinterpret_cast<const char*>(data), size});
    const std::string stored = "[Info]\r\n[Date]\r\n" + text::joinLines(text::splitLines(body));
    if (core::topicBodyOf(stored) != body) {
        std::abort();
    }
    return 0;
}
