/*
 * Tests the reading of start-up arguments: the switch that opens the theme viewer, the project
 * file to open, and the help viewer mode with its file and optional page.
 */
#include "core/start_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvinel::core {
namespace {

TEST(StartArguments, ThemeViewerSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        bool viewer;
    };
    // The switch is "devtheme" after a single "/" or "-", matched without regard to case and in
    // any position. A bare word, a double dash, or extra letters do not count.
    const Case cases[] = {
        {{"/DEVTHEME"}, true},   {{"x.cprj", "-DevTheme"}, true}, {{"devtheme"}, false},
        {{"--devtheme"}, false}, {{"-devthemes"}, false},         {{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wantsThemeViewer(c.arguments), c.viewer)
            << (c.arguments.empty() ? "" : c.arguments.back());
    }
}

TEST(StartArguments, OnlyTheLastArgumentOpensAndItsExtensionIsComparedWithoutCase) {
    // Only the last argument is considered. It needs a ".cprj" extension, compared without regard
    // to case, but the file need not exist. A bare "cprj" has no extension.
    EXPECT_EQ(projectArgument(std::vector<std::string>{"x.txt", "y.CPRJ"}), "y.CPRJ");
    EXPECT_EQ(projectArgument(std::vector<std::string>{"y.cprj", "x.txt"}), std::nullopt);
    EXPECT_EQ(projectArgument(std::vector<std::string>{"/no/such/folder/z.cprj"}),
              "/no/such/folder/z.cprj");
    EXPECT_EQ(projectArgument(std::vector<std::string>{"cprj"}), std::nullopt);
    EXPECT_EQ(projectArgument(std::vector<std::string>{}), std::nullopt);
}

TEST(StartArguments, HelpViewerTakesTheFileAndAnOptionalPage) {
    using Arguments = std::vector<std::string>;
    // After "--help-viewer", an argument starting with "::" is appended to the file as a page, and
    // any other following argument is ignored. With no file the result is empty, which means
    // usage; without the switch the result is nullopt.
    EXPECT_EQ(helpViewerArgument(Arguments{"--help-viewer", "/h/Corvinel.chm"}), "/h/Corvinel.chm");
    EXPECT_EQ(helpViewerArgument(Arguments{"--help-viewer", "a.chm", "::/p.htm#x"}),
              "a.chm::/p.htm#x");
    EXPECT_EQ(helpViewerArgument(Arguments{"--help-viewer", "a.chm::/p.htm"}), "a.chm::/p.htm");
    EXPECT_EQ(helpViewerArgument(Arguments{"--help-viewer", "a.chm", "b.cprj"}), "a.chm")
        << "what follows is no page";
    EXPECT_EQ(helpViewerArgument(Arguments{"--help-viewer"}), "") << "no file: usage";
    EXPECT_EQ(helpViewerArgument(Arguments{"a.chm"}), std::nullopt);
}

}  // namespace
}  // namespace corvinel::core
