#include "text/lines.h"

#include <algorithm>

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

namespace {

// Whether every line of text already ends in CR LF (but perhaps the last):
// no CR or LF stands alone.
bool endsLinesInCrLf(std::string_view text) {
    std::size_t lineFeeds = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        if (at == 0 || text[at - 1] != '\r') {
            return false;
        }
        ++lineFeeds;
    }
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) == lineFeeds;
}

}  // namespace

void appendLines(std::string& text, std::string_view source) {
    text.reserve(text.size() + source.size() + 2);
    // Texts stored by the program are so already: copied whole, many times
    // quicker than line by line.
    if (endsLinesInCrLf(source)) {
        text.append(source);
        if (!source.empty() && source.back() != '\n') {
            text.append("\r\n");
        }
        return;
    }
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
