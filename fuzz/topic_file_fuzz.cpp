// Any topic file's body reads back unchanged after the store writes it into
// that file, and into a new topic file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/topic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::string body = core::topicBodyOf(file);
    if (core::topicBodyOf(core::topicFileWithBody(file, body)) != body ||
        core::topicBodyOf(core::topicFileWithBody(core::newTopicFile("t", "k", "c"), body)) !=
            body) {
        std::abort();
    }
    return 0;
}
