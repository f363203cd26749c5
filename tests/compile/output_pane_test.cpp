/*
 * Tests how tool output becomes pane lines. splitOutputLines breaks text at CR LF, CR or LF and
 * stops at the first NUL. liveOutputLines views a running tool, leaving out the last line, which
 * may still grow, and past 4096 bytes also the first line of the kept tail. OutputPane replaces
 * its lines from either view and selects the last one.
 */
#include "compile/output_pane.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace corvinel::compile {
namespace {

using text::Lines;

TEST(OutputLinesTest, SplitAtEveryLineEndAndStopAtNul) {
    const struct {
        std::string output;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\nb\r\r\n", {"a", "", "b", ""}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {std::string("\0a", 2), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitOutputLines(c.output), c.lines) << c.output;
    }
}

// Lines of 62 bytes with CR LF: "line 001....".
std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        char line[64];
        // The 64-byte buffer fits the 60 visible characters, CR LF and the terminating NUL.
        std::snprintf(line, sizeof line, "line %03d%s\r\n", i, std::string(52, '.').c_str());
        text += line;
    }
    return text;
}

std::string numberedLine(int i) {
    char line[64];
    std::snprintf(line, sizeof line, "line %03d%s", i, std::string(52, '.').c_str());
    return line;
}

TEST(LiveViewTest, ShortOutputShowsAllButTheLastLine) {
    EXPECT_EQ(liveOutputLines("a\r\nb\r\ngrow"), (Lines{"a", "b"}));
    // The last line is left out even when its line end has arrived.
    EXPECT_EQ(liveOutputLines("a\r\nb\r\n"), (Lines{"a"}));
    EXPECT_EQ(liveOutputLines("grow"), Lines{});
    EXPECT_EQ(liveOutputLines(""), Lines{});
}

TEST(LiveViewTest, LongOutputShowsTheTailWithoutItsCutFirstLineNorItsLastLine) {
    // 66 lines of 62 bytes and "grow" make exactly 4096 bytes.
    const std::string output = numberedLines(66) + "grow";
    // 66 lines of 62 bytes make 4092 bytes, and the 4 bytes of "grow" bring the total to 4096.
    ASSERT_EQ(output.size(), 4096u);
    Lines all;
    for (int i = 1; i <= 66; ++i) {
        all.push_back(numberedLine(i));
    }
    EXPECT_EQ(liveOutputLines(output), all) << "exactly 4096 bytes are not cut";

    const std::string longer = "x" + output;
    const Lines tail(all.begin() + 1, all.end());
    EXPECT_EQ(liveOutputLines(longer), tail) << "one byte more: the first line goes";
}

TEST(LiveViewTest, ACutThatFallsOnALineStartStillDropsThatLine) {
    const std::string output = "head\r\n" + numberedLines(66) + "grow";
    // The tail starts at "line 001": complete, yet dropped as the first line.
    EXPECT_EQ(liveOutputLines(output).front(), numberedLine(2));
}

TEST(OutputPaneTest, LiveAndFinalViewsReplaceTheLinesAndSelectTheLast) {
    OutputPane pane;
    pane.clear();
    pane.addLine("start");
    EXPECT_EQ(pane.lines(), Lines{"start"});
    EXPECT_FALSE(pane.selected());

    // outputGrew uses the live view, so the growing "gr" is not shown.
    pane.outputGrew(ToolOutput("a\nb\ngr"));
    EXPECT_EQ(pane.lines(), (Lines{"a", "b"}));
    EXPECT_EQ(pane.selected(), 1u);

    // outputEnded shows every line, including the last one.
    pane.outputEnded(ToolOutput("a\nb\ngrown"));
    EXPECT_EQ(pane.lines(), (Lines{"a", "b", "grown"}));
    EXPECT_EQ(pane.selected(), 2u);

    // With no complete line the pane is empty and nothing is selected.
    pane.outputGrew(ToolOutput("no line end yet"));
    EXPECT_TRUE(pane.lines().empty());
    EXPECT_FALSE(pane.selected());

    pane.replaceLines({"log 1", "log 2"});
    pane.addLine("done");
    EXPECT_EQ(pane.lines(), (Lines{"log 1", "log 2", "done"}));
    pane.clear();
    EXPECT_TRUE(pane.lines().empty());
}

}  // namespace
}  // namespace corvinel::compile
