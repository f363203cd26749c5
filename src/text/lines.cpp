#include "text/lines.h"

namespace corvinel::text {

Lines splitLines(std::string_view text) {
    Lines lines;
    forEachLine(text, [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

void appendLine(std::string& text, std::string_view line) {
    text.append(line);
    text.append("\r\n");
}

void appendLines(std::string& text, std::string_view source) {
    text.reserve(text.size() + source.size() + 2);
    forEachLine(source, [&text](std::string_view line) {
        appendLine(text, line);
        return true;
    });
}

std::string joinLines(const Lines& lines) {
    std::size_t total = 0;
    for (const auto& line : lines) {
        total += line.size() + 2;
    }
    std::string text;
    text.reserve(total);
    for (const auto& line : lines) {
        appendLine(text, line);
    }
    return text;
}

std::string_view trim(std::string_view line) noexcept {
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ') {
        line.remove_prefix(1);
    }
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace corvinel::text
