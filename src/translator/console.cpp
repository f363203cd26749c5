#include "translator/console.h"

#include "text/sjis.h"

namespace corvinel::translator {

std::string toSjis(std::string_view utf8) {
    auto sjis = text::utf8ToSjis(utf8);
    return sjis ? std::move(*sjis) : std::string(utf8);
}

void Console::line(std::string_view sjis) {
    m_out.write(sjis.data(), static_cast<std::streamsize>(sjis.size()));
    m_out.write("\r\n", 2);
    m_out.flush();
}

}  // namespace corvinel::translator
