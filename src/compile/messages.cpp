/*
 * Builds the Output pane's lines by putting a Shift_JIS name between an opening bracket and a
 * message text, which carries the closing bracket. Only the fixed parts go through sjisLiteral.
 */
#include "compile/messages.h"

#include <stdexcept>

#include "text/sjis.h"

namespace corvinel::compile {

// The name is appended unconverted, so it must already be Shift_JIS to match the parts around it.
std::string cannotOpenLine(std::string_view sjisPage) {
    return text::sjisLiteral("「") + std::string(sjisPage) +
           text::sjisLiteral(message::kCompilerCannotOpen);
}

std::string noTitleOrBodyLine(std::string_view sjisPage) {
    return text::sjisLiteral("「") + std::string(sjisPage) +
           text::sjisLiteral(message::kNoTitleOrBody);
}

std::string keptAfterFailureLine(std::string_view sjisName) {
    return text::sjisLiteral("「") + std::string(sjisName) +
           text::sjisLiteral(message::kKeptAfterFailure);
}

std::string resultNotMadeLine(std::string_view sjisName) {
    return text::sjisLiteral("「") + std::string(sjisName) +
           text::sjisLiteral(message::kResultNotMade);
}

std::string deployNameRefusedLine(std::string_view sjisName) {
    return text::sjisLiteral("配置ファイル名「") + std::string(sjisName) +
           text::sjisLiteral(message::kDeployNameRefused);
}

std::string titleNotArchiveNameLine(std::string_view sjisTitle) {
    return text::sjisLiteral("タイトル「") + std::string(sjisTitle) +
           text::sjisLiteral(message::kTitleNotArchiveName);
}

}  // namespace corvinel::compile
