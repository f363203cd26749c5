#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvinel::text {

using Lines = std::vector<std::string>;

// Calls visit(std::string_view line) for each line by the rules below;
// visit returns false to stop. Returns the offset just after the line that
// stopped the walk (its line end included), or npos when it ran to the end.
template <typename Visit>
std::size_t forEachLine(std::string_view text, Visit visit) {
    std::size_t start = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        const std::string_view line = text.substr(start, i - start);
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
        if (!visit(line)) {
            return start;
        }
    }
    if (start < size && !visit(text.substr(start))) {
        return size;
    }
    return std::string_view::npos;
}

// The line without the bytes up to and including space at either end
// (blanks, tabs, line ends; never a second byte, which is 0x40 or more).
std::string_view trim(std::string_view line) noexcept;

// Splits at CR LF, a lone CR or a lone LF; a last line without a line end
// counts, a line end at the very end adds no empty line.
Lines splitLines(std::string_view text);

// Every line, the last included, followed by CR LF.
std::string joinLines(const Lines& lines);

// Appends one line and its CR LF to text.
void appendLine(std::string& text, std::string_view line);

// Appends every line of source, each followed by CR LF: the same bytes as
// joinLines(splitLines(source)), in one pass.
void appendLines(std::string& text, std::string_view source);

}  // namespace corvinel::text
