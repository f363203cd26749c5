#include "compile/messages.h"

#include <stdexcept>

#include "text/sjis.h"

namespace corvinel::compile {

std::string sjisMessage(std::string_view utf8) {
    auto bytes = text::utf8ToSjis(utf8);
    if (!bytes) {
        throw std::logic_error("message without a Shift_JIS form: " + std::string(utf8));
    }
    return std::move(*bytes);
}

std::string cannotOpenLine(std::string_view sjisPage) {
    return sjisMessage("「") + std::string(sjisPage) + sjisMessage(message::kCompilerCannotOpen);
}

std::string resultNotMadeLine(std::string_view sjisName) {
    return sjisMessage("「") + std::string(sjisName) + sjisMessage(message::kResultNotMade);
}

std::string titleNotArchiveNameLine(std::string_view sjisTitle) {
    return sjisMessage("タイトル「") + std::string(sjisTitle) +
           sjisMessage(message::kTitleNotArchiveName);
}

}  // namespace corvinel::compile
