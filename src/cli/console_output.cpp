#include "cli/console_output.h"

#include "text/sjis.h"

namespace corvinel::cli {

void ConsoleOutput::clear() {
    m_printed = 0;
    m_stopped = false;
}

void ConsoleOutput::addLine(std::string_view line) {
    printLine(line);
    std::fflush(m_stream);
}

void ConsoleOutput::replaceLines(const text::Lines& lines) {
    for (const auto& line : lines) {
        printLine(line);
    }
    std::fflush(m_stream);
}

void ConsoleOutput::outputGrew(std::string_view output) {
    printCompleteLines(output, false);
    std::fflush(m_stream);
}

void ConsoleOutput::outputEnded(std::string_view output) {
    printCompleteLines(output, true);
    if (!m_stopped && m_printed < output.size()) {
        printLine(output.substr(m_printed));
        m_printed = output.size();
    }
    std::fflush(m_stream);
}

void ConsoleOutput::printLine(std::string_view line) {
    const std::string utf8 = text::sjisToUtf8(line);
    std::fwrite(utf8.data(), 1, utf8.size(), m_stream);
    std::fputc('\n', m_stream);
}

void ConsoleOutput::printCompleteLines(std::string_view output, bool ended) {
    while (!m_stopped) {
        const std::size_t end = output.find_first_of(std::string_view("\r\n\0", 3), m_printed);
        if (end == std::string_view::npos) {
            return;
        }
        std::size_t next = end + 1;
        if (output[end] == '\0') {
            m_stopped = true;
            if (end == m_printed) {
                return;
            }
        } else if (output[end] == '\r') {
            if (next == output.size() && !ended) {
                return;  // an LF may still follow in the next piece
            }
            if (next < output.size() && output[next] == '\n') {
                ++next;
            }
        }
        printLine(output.substr(m_printed, end - m_printed));
        m_printed = next;
    }
}

}  // namespace corvinel::cli
