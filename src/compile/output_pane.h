#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "compile/tool_output.h"
#include "text/lines.h"

namespace corvinel::compile {

// The live view shows at most this many bytes from the end of the output.
inline constexpr std::size_t kLiveViewBytes = 4096;

// Tool output as lines: a line ends at CR LF, a lone CR or a lone LF; a NUL
// ends the text.
text::Lines splitOutputLines(std::string_view output);

// What the pane shows while the tool runs: the last kLiveViewBytes of the
// output, less their first line when the output is longer (it is usually cut
// off), less the last line (it may still be growing).
text::Lines liveOutputLines(std::string_view output);

// Everything a build reports to the Output pane, in order. Lines are
// Shift_JIS bytes. The GUI list and the command-line printer both listen.
class OutputSink {
  public:
    virtual ~OutputSink() = default;

    // Once per build.
    virtual void clear() = 0;
    // One of the build's own lines.
    virtual void addLine(std::string_view line) = 0;
    // The lines of a log file the tool wrote, in place of everything shown.
    virtual void replaceLines(const text::Lines& lines) = 0;
    // The running tool wrote more; output is everything it wrote so far.
    virtual void outputGrew(const ToolOutput& output) = 0;
    // The tool has ended; output is everything it wrote.
    virtual void outputEnded(const ToolOutput& output) = 0;
};

// The Output pane's list as a model: its lines and the selected one.
class OutputPane final : public OutputSink {
  public:
    const text::Lines& lines() const noexcept { return m_lines; }
    // Selecting a line also scrolls it into view.
    std::optional<std::size_t> selected() const noexcept { return m_selected; }

    void clear() override;
    void addLine(std::string_view line) override;
    void replaceLines(const text::Lines& lines) override;
    void outputGrew(const ToolOutput& output) override;
    void outputEnded(const ToolOutput& output) override;

  private:
    void showSelectingLast(text::Lines lines);

    text::Lines m_lines;
    std::optional<std::size_t> m_selected;
};

}  // namespace corvinel::compile
