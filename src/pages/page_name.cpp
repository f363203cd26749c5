#include "pages/page_name.h"

#include "text/sjis.h"

namespace corvinel::pages {

std::string replaceExtension(std::string_view name, std::string_view extension) {
    // Walk characters, not bytes: a trail byte may be "\" and must not end a folder name.
    std::size_t dot = std::string_view::npos;
    for (const text::SjisCharacter c : text::SjisCharacters(name)) {
        const char single = c.single();
        if (single == '.') {
            dot = c.offset;
        } else if (single == '\\' || single == '/' || single == ':') {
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
