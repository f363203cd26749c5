/*
 * Tests ConsoleOutput, which prints a tool's output and the program's own lines to two C streams.
 * The tool's output arrives as a growing ToolOutput, passed to outputGrew and finally to
 * outputEnded. The printer must print each complete line once, hold back a partial line or a
 * trailing CR until it is settled, and send standard error lines to the error stream. MemoryStream
 * captures what is printed through open_memstream.
 */
#include "cli/console_output.h"

#include <stdio.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace corvinel::cli {
namespace {

using compile::splitOutputLines;
using text::Lines;

// A stream in memory for the console printer.
class MemoryStream {
  public:
    // open_memstream brings m_data and m_size up to date only on a flush or close.
    MemoryStream() : m_file(open_memstream(&m_data, &m_size)) {}
    ~MemoryStream() {
        // The buffer stays the caller's after the stream is closed, so it is freed after fclose.
        std::fclose(m_file);
        std::free(m_data);
    }
    std::FILE* file() const { return m_file; }
    std::string text() {
        std::fflush(m_file);
        return std::string(m_data, m_size);
    }

  private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::FILE* m_file;
};

std::string printedLines(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(ConsoleOutputTest, PrintsEachLineOnceWhateverPiecesTheOutputArrivesIn) {
    // The outputs mix CR, LF and CRLF breaks, a CR before CRLF, an embedded NUL and an empty
    // output.
    const std::string outputs[] = {
        "a\r\nb\rc\nd", "a\r\n", "x\r\r\n\r\ny\n", std::string("a\nb\0c\nd", 7), "",
    };
    for (const auto& output : outputs) {
        // Each piece size feeds growing prefixes. Sizes at or past the length make no partial
        // calls, so only outputEnded prints.
        for (std::size_t piece = 1; piece <= output.size() + 1; ++piece) {
            MemoryStream stream;
            ConsoleOutput console(stream.file(), stderr);
            console.clear();
            for (std::size_t end = piece; end < output.size(); end += piece) {
                // Each call passes the whole output so far, not just the new piece.
                console.outputGrew(compile::ToolOutput(std::string_view(output).substr(0, end)));
            }
            console.outputEnded(compile::ToolOutput(output));
            // Whatever the pieces, the text must equal the whole output split once.
            EXPECT_EQ(stream.text(), printedLines(splitOutputLines(output)))
                << "pieces of " << piece << " in " << output;
        }
    }
}

TEST(ConsoleOutputTest, PrintsCompleteLinesAsTheyArriveAndOwnLinesInUtf8) {
    MemoryStream stream;
    ConsoleOutput console(stream.file(), stderr);
    console.clear();
    console.addLine("\x8e\xc0\x8d\x73");  // 実行 in Shift_JIS
    console.outputGrew(compile::ToolOutput("one\r"));
    EXPECT_EQ(stream.text(), "実行\n") << "a CR at the end may still get its LF";
    console.outputGrew(compile::ToolOutput("one\r\ntw"));
    EXPECT_EQ(stream.text(), "実行\none\n");
    console.outputEnded(compile::ToolOutput("one\r\ntwo"));
    // The printed text only grows: replaceLines adds its line after the tool's lines.
    console.replaceLines({"log"});
    EXPECT_EQ(stream.text(), "実行\none\ntwo\nlog\n");
}

TEST(ConsoleOutputTest, TheToolsStandardErrorLinesGoToTheErrorStream) {
    MemoryStream out;
    MemoryStream err;
    ConsoleOutput console(out.file(), err.file());
    console.clear();
    compile::ToolOutput output;
    output.addOutput("step 1\r\nste");
    output.addErrors("why\r\n");
    console.outputGrew(output);
    EXPECT_EQ(out.text(), "step 1\n");
    EXPECT_EQ(err.text(), "why\n");
    output.addOutput("p 2\n");
    // The error text has no line break yet, so it is printed only after end() and outputEnded.
    output.addErrors("\x8b\xf3\x82\xab");  // 空き in Shift_JIS, no break yet
    console.outputGrew(output);
    output.end();
    console.outputEnded(output);
    EXPECT_EQ(out.text(), "step 1\nstep 2\n");
    EXPECT_EQ(err.text(), "why\n空き\n");
}

}  // namespace
}  // namespace corvinel::cli
