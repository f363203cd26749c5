#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "compile/output_pane.h"

namespace corvinel::cli {

// Prints the Output pane's lines to a stream as they arrive, in UTF-8: the
// build's own lines at once, tool output line by line as each one completes
// (the same lines splitOutputLines gives for the whole output).
class ConsoleOutput final : public compile::OutputSink {
  public:
    explicit ConsoleOutput(std::FILE* stream) noexcept : m_stream(stream) {}

    void clear() override;
    void addLine(std::string_view line) override;
    void replaceLines(const text::Lines& lines) override;
    void outputGrew(std::string_view output) override;
    void outputEnded(std::string_view output) override;

  private:
    void printLine(std::string_view line);
    void printCompleteLines(std::string_view output, bool ended);

    std::FILE* m_stream;
    std::size_t m_printed = 0;  // bytes of the tool output already printed
    bool m_stopped = false;     // a NUL ended the text
};

}  // namespace corvinel::cli
