/*
 * Tests the rules behind the Run command and the program's own help calls. A RunContext describes
 * the open project. runEnabled says whether the result of the project's help type exists, and
 * runAction picks what Run does as one alternative of a variant. contextHelpCall, tutorialCall and
 * dialogHelpCall build a HelpCall into the program's help file, or none. The fixture keeps
 * temporary project and tools folders.
 */
#include "compile/run_rules.h"

#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace corvinel::compile {
namespace {

using testing::sjis;

class RunRulesTest : public ::testing::Test {
  protected:
    // An open project named demo, whose dexplorePath points into the tools folder whether or not
    // that file exists.
    RunContext context(std::int32_t helpType) const {
        RunContext c;
        c.projectOpen = true;
        c.projectFolder = project.path();
        c.projectStem = "demo";
        c.helpType = helpType;
        c.title = "Demo";
        c.dexplorePath = tools / "dexplore.exe";
        return c;
    }

    testing::TempFolder project;
    testing::TempFolder tools;
};

TEST_F(RunRulesTest, RunIsEnabledWhenTheResultOfTheProjectsFormatExists) {
    const struct {
        std::int32_t helpType;
        const char* result;  // in the project folder, or "tools/..." among the tools
    } cases[] = {
        {0, "demo.chm"}, {1, "demoJHS.hs"}, {2, "tools/dexplore.exe"}, {3, "TZuJSHelp/index.htm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.helpType);
        EXPECT_FALSE(runEnabled(context(c.helpType)));
        const std::string result = c.result;
        // A result starting with "tools/" goes under the tools folder, without its 6-character
        // prefix.
        const auto written = result.starts_with("tools/") ? tools.write(result.substr(6), "")
                                                          : project.write(result, "");
        EXPECT_TRUE(runEnabled(context(c.helpType)));
        RunContext closed = context(c.helpType);
        closed.projectOpen = false;
        // A closed project disables Run even when the result exists.
        EXPECT_FALSE(runEnabled(closed));
        // Removed so that the next case starts with no result present.
        std::filesystem::remove(written);
    }
    project.write("demo.chm", "");
    // Type 4 stays disabled even though a .chm now exists.
    EXPECT_FALSE(runEnabled(context(4)));
}

TEST_F(RunRulesTest, RunOpensTheResultOrStartsTheViewer) {
    EXPECT_EQ(std::get<OpenDocument>(runAction(context(0))).path, project / "demo.chm");
    RunContext noChmViewer = context(0);
    noChmViewer.desktopOpensCompiledHelp = false;
    // When the desktop cannot open a .chm, Run shows it in the program's own viewer instead of
    // opening it as a document.
    EXPECT_EQ(std::get<ShowCompiledHelp>(runAction(noChmViewer)).path, project / "demo.chm")
        << "the program's own viewer where the desktop has none";
    // Type 1 yields no action at all.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(runAction(context(1))));
    EXPECT_EQ(std::get<OpenDocument>(runAction(context(3))).path,
              project / "TZuJSHelp" / "index.htm");

    EXPECT_EQ(std::get<BeepAndMessage>(runAction(context(2))).text,
              sjis("HTMLHelp2ビューアがセットされていません。\r\n設定からセットしてください。"));
    tools.write("dexplore.exe", "");
    // Once the viewer exists, Run starts it with /helpcol and an address that repeats the title.
    EXPECT_EQ(std::get<StartProgram>(runAction(context(2))).arguments,
              (std::vector<std::string>{(tools / "dexplore.exe").string(), "/helpcol",
                                        "ms-help://Demo/Demo"}));
}

TEST_F(RunRulesTest, OwnHelpNeedsTheEntryAndForAControlsPageTheHelpFile) {
    const std::string folder = tools.path().string() + "/";
    // Without the entry no call is made, whatever the page.
    OwnHelp help{false, tools.path()};
    EXPECT_FALSE(contextHelpCall(help, "ContentTree"));
    EXPECT_FALSE(contextHelpCall(help, "SpHBox"));
    EXPECT_FALSE(tutorialCall(help));

    help.entryPresent = true;
    EXPECT_FALSE(contextHelpCall(help, "ContentTree")) << "no Corvinel.chm";
    // This control gets the bare file with zeros even when the file is missing.
    EXPECT_EQ(contextHelpCall(help, "SpHBox"), (HelpCall{folder + "Corvinel.chm", 0, 0}))
        << "the plain help passes the file even when it is missing";
    // The tutorial call is also made without the file being present.
    EXPECT_EQ(tutorialCall(help), (HelpCall{folder + "Corvinel.chm", 15, 10005}));
    // A dialog page needs the help file to exist.
    EXPECT_FALSE(dialogHelpCall(help, "20051130184139640.htm"));

    tools.write("Corvinel.chm", "");
    // Page calls join the file and page with "::/", and some controls add an anchor after "#".
    EXPECT_EQ(contextHelpCall(help, "ContentTree"),
              (HelpCall{folder + "Corvinel.chm::/20051130184730187.htm", 1, 0}));
    EXPECT_EQ(contextHelpCall(help, "ActiveEditFileEditor"),
              (HelpCall{folder + "Corvinel.chm::/20051127123334281.htm#editpath", 1, 0}));
    EXPECT_EQ(dialogHelpCall(help, "20051130184139640.htm"),
              (HelpCall{folder + "Corvinel.chm::/20051130184139640.htm", 1, 0}));
    // An empty page name gives the file alone.
    EXPECT_EQ(dialogHelpCall(help, ""), (HelpCall{folder + "Corvinel.chm", 1, 0}));
}

}  // namespace
}  // namespace corvinel::compile
