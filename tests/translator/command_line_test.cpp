/*
 * Checks splitCommandLine, which turns one command-line string into its argument list. Whitespace
 * and control bytes separate arguments, and double quotes group text and are dropped. A standalone
 * empty quoted pair still yields an empty argument, and Shift_JIS bytes pass through untouched.
 */
#include "translator/command_line.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace corvinel::translator {
namespace {

using testing::sjis;
using Arguments = std::vector<std::string>;

// The doubled quotes around the default topic make an empty quoted run on each side, so the topic
// comes out bare as one argument.
TEST(SplitCommandLine, TheCompileCommandsLineGivesFiveArgumentsAfterTheProgram) {
    EXPECT_EQ(splitCommandLine(R"("C:\App\TZuJSHelpTranslator\zujshelp.exe" "C:\Proj\demo.hhp" )"
                               R"("C:\Proj\Default,C:\Proj\images" "C:\Proj\TZuJSHelp" )"
                               R"(""html/20051130184730187.htm"" "Demo help")"),
              (Arguments{R"(C:\App\TZuJSHelpTranslator\zujshelp.exe)", R"(C:\Proj\demo.hhp)",
                         R"(C:\Proj\Default,C:\Proj\images)", R"(C:\Proj\TZuJSHelp)",
                         "html/20051130184730187.htm", "Demo help"}));
}

TEST(SplitCommandLine, EmptyQuotedArgumentsKeepThePositionsAfterThem) {
    EXPECT_EQ(splitCommandLine(R"(z "/p/a.hhp" "" "/p/TZuJSHelp" "" "")"),
              (Arguments{"z", "/p/a.hhp", "", "/p/TZuJSHelp", "", ""}));
}

// Bytes 0x01 and 0x1F split like spaces, and quotes join the text on both sides into one argument.
// An unclosed quote runs to the end. An empty pair attached to text adds nothing, unlike a
// standalone empty pair.
TEST(SplitCommandLine, Cases) {
    const struct {
        std::string line;
        Arguments expected;
    } cases[] = {
        {"", {}},
        {" \t\r\n ", {}},
        {"a\tb\r\nc", {"a", "b", "c"}},
        {"  lead   trail  ", {"lead", "trail"}},
        {R"(a"b c"d e)", {"ab cd", "e"}},
        {R"("unclosed quote runs on)", {"unclosed quote runs on"}},
        {R"(x"")", {"x"}},
        {"\x01"
         "a\x1F"
         "b",
         {"a", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitCommandLine(c.line), c.expected) << c.line;
    }
}

TEST(SplitCommandLine, ShiftJisBytesPassUnchanged) {
    const std::string title = sjis("ソフトの表示 ヘルプ");  // "ソ" ends in byte 0x5C
    EXPECT_EQ(splitCommandLine("z \"" + title + "\" " + sjis("表示")),
              (Arguments{"z", title, sjis("表示")}));
}

}  // namespace
}  // namespace corvinel::translator
