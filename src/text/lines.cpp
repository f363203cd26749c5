#include "text/lines.h"

namespace corvinel::text {

Lines splitLines(std::string_view text) {
    Lines lines;
    std::size_t start = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

void appendLine(std::string& text, std::string_view line) {
    text.append(line);
    text.append("\r\n");
}

void appendLines(std::string& text, std::string_view source) {
    text.reserve(text.size() + source.size() + 2);
    std::size_t start = 0;
    const std::size_t size = source.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = source[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        appendLine(text, source.substr(start, i - start));
        if (c == '\r' && i + 1 < size && source[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        appendLine(text, source.substr(start));
    }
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

}  // namespace corvinel::text
