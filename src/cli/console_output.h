#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "compile/output_pane.h"

namespace corvinel::cli {

// Prints the Output pane's lines to a stream as they arrive, in UTF-8: the
// build's own lines at once, tool output line by line as each one completes
// (the same lines splitOutputLines gives for the whole output), the lines of
// the tool's standard error to errorStream.
class ConsoleOutput final : public compile::OutputSink {
  public:
    ConsoleOutput(std::FILE* stream, std::FILE* errorStream) noexcept
        : m_stream(stream), m_errorStream(errorStream) {}

    void clear() override;
    void addLine(std::string_view line) override;
    void replaceLines(const text::Lines& lines) override;
    void outputGrew(const compile::ToolOutput& output) override;
    void outputEnded(const compile::ToolOutput& output) override;

  private:
    void printLine(std::string_view line);
    void printToolLine(const compile::ToolOutput& output, std::size_t end);
    void printCompleteLines(const compile::ToolOutput& output, bool ended);
    void flush();

    std::FILE* m_stream;
    std::FILE* m_errorStream;
    std::size_t m_printed = 0;  // bytes of the tool output already printed
    bool m_stopped = false;     // a NUL ended the text
};

}  // namespace corvinel::cli
