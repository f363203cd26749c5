#include "pages/page_name.h"

#include "text/sjis.h"

namespace corvinel::pages {

std::string replaceExtension(std::string_view name, std::string_view extension) {
    // Walk characters, not bytes: a trail byte may be "\" and must not end a folder name.
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (text::isLeadByte(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '.') {
            dot = i;
        } else if (c == '\\' || c == '/' || c == ':') {
            dot = std::string_view::npos;
        }
    }
    std::string result(name.substr(0, dot));
    result.append(extension);
    return result;
}

std::string pageNameOf(std::string_view fileName) {
    return replaceExtension(fileName, ".htm");
}

}  // namespace corvinel::pages
