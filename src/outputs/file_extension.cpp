/*
 * The lower-cased text from a file name's last dot on: "A.B.HTM" gives ".htm", "README" nothing.
 */
#include "outputs/file_extension.h"

#include "text/sjis.h"

namespace corvinel::outputs {

std::string lowerExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string() : text::toLowerAscii(fileName.substr(dot));
}

}  // namespace corvinel::outputs
