#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvinel::text {

using Lines = std::vector<std::string>;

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
