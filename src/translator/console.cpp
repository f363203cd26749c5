#include "translator/console.h"

#include "text/sjis.h"

namespace corvinel::translator {

namespace {

// Well inside the 50 ms at which the authoring program polls the pipe.
constexpr auto kFlushInterval = std::chrono::milliseconds(10);

}  // namespace

std::string toSjis(std::string_view utf8) {
    auto sjis = text::utf8ToSjis(utf8);
    return sjis ? std::move(*sjis) : std::string(utf8);
}

void Console::line(std::string_view sjis) {
    m_out.write(sjis.data(), static_cast<std::streamsize>(sjis.size()));
    m_out.write("\r\n", 2);
    if (std::chrono::steady_clock::now() - m_lastFlush >= kFlushInterval) {
        flush();
    }
}

void Console::message(std::string_view utf8) {
    line(toSjis(utf8));
    flush();
}

void Console::flush() {
    m_out.flush();
    m_lastFlush = std::chrono::steady_clock::now();
}

}  // namespace corvinel::translator
