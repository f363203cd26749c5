/*
 * Turns tool output into lines and keeps the Output pane's model. Each full replacement from tool
 * output selects the last line, while addLine appends a build line and leaves the selection as it
 * was.
 */
#include "compile/output_pane.h"

namespace corvinel::compile {

text::Lines splitOutputLines(std::string_view output) {
    // Everything after the first NUL is dropped before splitting; with no NUL, find gives npos and
    // substr keeps the whole text.
    return text::splitLines(output.substr(0, output.find('\0')));
}

text::Lines liveOutputLines(std::string_view output) {
    const bool cut = output.size() > kLiveViewBytes;
    text::Lines lines =
        splitOutputLines(cut ? output.substr(output.size() - kLiveViewBytes) : output);
    if (cut && !lines.empty()) {
        lines.erase(lines.begin());
    }
    if (!lines.empty()) {
        lines.pop_back();
    }
    return lines;
}

void OutputPane::clear() {
    m_lines.clear();
    m_selected.reset();
}

void OutputPane::addLine(std::string_view line) {
    m_lines.emplace_back(line);
}

void OutputPane::replaceLines(const text::Lines& lines) {
    m_lines = lines;
    m_selected.reset();
}

void OutputPane::outputGrew(const ToolOutput& output) {
    showSelectingLast(liveOutputLines(output.text()));
}

void OutputPane::outputEnded(const ToolOutput& output) {
    showSelectingLast(splitOutputLines(output.text()));
}

void OutputPane::showSelectingLast(text::Lines lines) {
    m_lines = std::move(lines);
    m_selected = m_lines.empty() ? std::nullopt : std::optional<std::size_t>(m_lines.size() - 1);
}

}  // namespace corvinel::compile
