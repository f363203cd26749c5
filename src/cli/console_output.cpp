/*
 * Prints build output to the console as UTF-8, converting each Shift_JIS line on the way. The
 * build's own lines print and flush at once. Tool output arrives as one growing text:
 * printCompleteLines prints only the lines since m_printed that a CR, LF, CRLF or NUL has
 * finished, and outputEnded then prints whatever trails after the last terminator. A NUL sets
 * m_stopped, and nothing after it prints until clear resets both fields. Lines the tool sent to
 * standard error go to the error stream.
 */
#include "cli/console_output.h"

#include "text/sjis.h"

namespace corvinel::cli {

namespace {

void printLineTo(std::FILE* stream, std::string_view line) {
    const std::string utf8 = text::sjisToUtf8(line);
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fputc('\n', stream);
}

}  // namespace

void ConsoleOutput::clear() {
    m_printed = 0;
    m_stopped = false;
}

void ConsoleOutput::addLine(std::string_view line) {
    printLine(line);
    flush();
}

void ConsoleOutput::replaceLines(const text::Lines& lines) {
    for (const auto& line : lines) {
        printLine(line);
    }
    flush();
}

void ConsoleOutput::outputGrew(const compile::ToolOutput& output) {
    printCompleteLines(output, false);
    flush();
}

void ConsoleOutput::outputEnded(const compile::ToolOutput& output) {
    printCompleteLines(output, true);
    // When the output ends, a last line with no terminator is printed too, e.g. "done" after the
    // final LF; m_stopped keeps anything after a NUL hidden.
    if (!m_stopped && m_printed < output.text().size()) {
        printToolLine(output, output.text().size());
        m_printed = output.text().size();
    }
    flush();
}

void ConsoleOutput::printLine(std::string_view line) {
    printLineTo(m_stream, line);
}

// The tool's line from m_printed to end, on the stream it came from.
void ConsoleOutput::printToolLine(const compile::ToolOutput& output, std::size_t end) {
    const std::string_view line =
        std::string_view(output.text()).substr(m_printed, end - m_printed);
    // The stream is chosen by asking about the line's first byte.
    if (output.isErrorLine(m_printed)) {
        std::fflush(m_stream);  // keeps the order where both streams reach one terminal
        printLineTo(m_errorStream, line);
    } else {
        printLineTo(m_stream, line);
    }
}

void ConsoleOutput::printCompleteLines(const compile::ToolOutput& output, bool ended) {
    const std::string_view text = output.text();
    while (!m_stopped) {
        // Example: with text "a\r\nb" and m_printed 0, end is 1 at '\r', next becomes 3 past the
        // LF, "a" prints and m_printed is 3; "b" has no terminator yet, so the loop returns.
        const std::size_t end = text.find_first_of(std::string_view("\r\n\0", 3), m_printed);
        if (end == std::string_view::npos) {
            return;
        }
        std::size_t next = end + 1;
        if (text[end] == '\0') {
            m_stopped = true;
            // A NUL right at m_printed has no line before it to print.
            if (end == m_printed) {
                return;
            }
        } else if (text[end] == '\r') {
            if (next == text.size() && !ended) {
                return;  // an LF may still follow in the next piece
            }
            if (next < text.size() && text[next] == '\n') {
                ++next;
            }
        }
        printToolLine(output, end);
        m_printed = next;
    }
}

void ConsoleOutput::flush() {
    std::fflush(m_stream);
    std::fflush(m_errorStream);
}

}  // namespace corvinel::cli
