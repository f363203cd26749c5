/*
 * Tests ToolOutput, which merges a tool's output and error streams into one text. Output bytes go
 * in as they arrive. Error bytes are held until a whole error line is ready and are then placed at
 * the next output line boundary. isErrorLine tells, from a line's starting offset, which stream
 * the line came from. end flushes held error text, and clear drops everything.
 */
#include "compile/tool_output.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile/output_pane.h"

namespace corvinel::compile {
namespace {

using namespace std::string_literals;

// The lines the pane shows, each marked with the stream it came from.
std::vector<std::string> markedLines(const ToolOutput& output) {
    std::vector<std::string> marked;
    const std::string& text = output.text();
    // Tracks each line's offset in the text, since isErrorLine is keyed by where a line starts.
    std::size_t start = 0;
    for (const std::string& line : splitOutputLines(text)) {
        marked.push_back((output.isErrorLine(start) ? "err:" : "out:") + line);
        start += line.size();
        // Skips the line end: two bytes for CR LF, otherwise one. For "a\r\nb" the second line
        // starts at 3.
        start += text.compare(start, 2, "\r\n") == 0 ? 2 : 1;
    }
    return marked;
}

TEST(ToolOutputTest, ErrorLinesComeInWholeAtTheLineBoundaryWhereTheyArrived) {
    struct Piece {
        bool error;
        std::string bytes;
    };
    const struct {
        const char* what;
        std::vector<Piece> pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {"between lines",
         {{false, "a\n"}, {true, "why\n"}, {false, "b\n"}},
         {"out:a", "err:why", "out:b"}},
        {"before an output line still growing",
         {{false, "a\npar"}, {true, "why\n"}, {false, "tial\r\n"}},
         {"out:a", "err:why", "out:partial"}},
        {"an error line in pieces, its CR LF split",
         {{true, "wh"}, {false, "a\n"}, {true, "y\r"}, {true, "\nnext\r\n"}},
         {"out:a", "err:why", "err:next"}},
        {"before an output line whose CR may still get its LF",
         {{false, "a\r"}, {true, "why\n"}, {false, "\nb"}},
         {"err:why", "out:a", "out:b"}},
        {"the last error line without a break, a NUL dropped",
         {{false, "a"}, {true, "w\0hy"s}},
         {"err:why", "out:a"}},
        {"empty error lines and a lone CR",
         {{true, "\r\r\n\n"}, {true, "x\r"}},
         {"err:", "err:", "err:", "err:x"}},
    };
    for (const auto& c : cases) {
        ToolOutput output;
        for (const Piece& piece : c.pieces) {
            if (piece.error) {
                output.addErrors(piece.bytes);
            } else {
                output.addOutput(piece.bytes);
            }
        }
        // Flushes any error text still held.
        output.end();
        EXPECT_EQ(markedLines(output), c.lines) << c.what;
    }
}

TEST(ToolOutputTest, OutputAloneStaysByteForByteAndClearStartsAnew) {
    ToolOutput output;
    output.addOutput("a\r\nb\0c"s);
    output.end();
    // With no error text, output is kept byte for byte, NUL included.
    EXPECT_EQ(output.text(), "a\r\nb\0c"s);
    EXPECT_FALSE(output.isErrorLine(0));
    output.addErrors("pending");
    // Held errors are dropped by clear, so end adds nothing.
    output.clear();
    output.end();
    EXPECT_EQ(output.text(), "");
}

}  // namespace
}  // namespace corvinel::compile
