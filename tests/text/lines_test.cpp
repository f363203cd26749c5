/*
 * Tests splitLines, appendLines and joinLines. A line ends at CRLF, at a lone CR or at a lone LF,
 * and a trailing line end adds no empty line. Joining ends every line, the last one included, with
 * CRLF.
 */
#include "text/lines.h"

#include <gtest/gtest.h>

namespace corvinel::text {
namespace {

TEST(Lines, SplitsAtEveryKindOfLineEnd) {
    const struct {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\na\r\nb", {"", "a", "b"}},
        {"a\r", {"a"}},
        {"\na", {"", "a"}},
        {"a\r\n\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
        // appendLines must add the same text that joinLines would make from the split lines, after
        // text already ending in CRLF.
        std::string appended = "x\r\n";
        appendLines(appended, c.text);
        EXPECT_EQ(appended, "x\r\n" + joinLines(c.lines)) << c.text;
    }
}

TEST(Lines, JoinEndsEveryLineWithCrLf) {
    EXPECT_EQ(joinLines({}), "");
    // Even the last line gets its CRLF, so joining and splitting round-trip.
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

}  // namespace
}  // namespace corvinel::text
