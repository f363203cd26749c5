/*
 * Tests the command-state rules: which command a pressed shortcut reaches, and which commands the
 * idle update turns on or off from CommandStateInputs. defaultKeyStates builds one key state per
 * main-window command with its default shortcut, and indexOf finds a command's position, so tests
 * can toggle enabled flags and compare the indexes that come back. statesOf runs commandStates and
 * turns its result into a map from name to enabled flag. It adds the heading-style box under
 * SpHBox only when that box is set, and it fails the test if any command is reported twice.
 */
#include "core/command_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/commands.h"

namespace corvinel::core {
namespace {

// The vector keeps the order of mainWindowCommands, which is the order firstEnabledCommandFor
// searches, so the tests can rely on list position.
std::vector<CommandKeyState> defaultKeyStates(bool allEnabled) {
    std::vector<CommandKeyState> states;
    for (const CommandInfo& command : mainWindowCommands()) {
        states.push_back({command.id, parseShortcut(command.defaultShortcut), allEnabled});
    }
    return states;
}

// When the id is absent this returns states.size(), an index that matches no entry.
std::size_t indexOf(const std::vector<CommandKeyState>& states, CommandId id) {
    return static_cast<std::size_t>(
        std::find_if(states.begin(), states.end(),
                     [id](const CommandKeyState& state) { return state.id == id; }) -
        states.begin());
}

// As the test shows, F8 is the default key of both aaContextIDMap and aacCompile. The key goes to
// the first enabled one, then to the other, and to none once both are off.
TEST(FirstEnabledCommandFor, SharedF8GoesToTheFirstEnabledInListOrder) {
    auto states = defaultKeyStates(true);
    const Shortcut f8 = parseShortcut("F8");
    const std::size_t contextEditor = indexOf(states, CommandId::aaContextIDMap);
    const std::size_t compile = indexOf(states, CommandId::aacCompile);
    // The later expectations assume the context editor comes first in list order, so the test
    // stops here if it does not.
    ASSERT_LT(contextEditor, compile);

    EXPECT_EQ(firstEnabledCommandFor(states, f8), contextEditor);
    states[contextEditor].enabled = false;
    EXPECT_EQ(firstEnabledCommandFor(states, f8), compile);
    states[compile].enabled = false;
    EXPECT_EQ(firstEnabledCommandFor(states, f8), std::nullopt);
}

// Only exact modifier sets match: Shift+F11 reaches aacNewTopic, Shift+Alt+F11 reaches
// aacNewHeader, and plain F11 reaches neither.
TEST(FirstEnabledCommandFor, ModifiersMustMatchAndNoShortcutMatchesNothing) {
    const auto states = defaultKeyStates(true);
    EXPECT_EQ(firstEnabledCommandFor(states, parseShortcut("Shift+F11")),
              indexOf(states, CommandId::aacNewTopic));
    EXPECT_EQ(firstEnabledCommandFor(states, parseShortcut("Shift+Alt+F11")),
              indexOf(states, CommandId::aacNewHeader));
    EXPECT_EQ(firstEnabledCommandFor(states, parseShortcut("F11")), std::nullopt);
    // Commands without a shortcut must not answer to "no key".
    EXPECT_EQ(firstEnabledCommandFor(states, Shortcut{}), std::nullopt);
}

// The states by action name, the heading-style box as "SpHBox".
std::map<std::string, bool> statesOf(const CommandStateInputs& inputs) {
    std::map<std::string, bool> result;
    // Only commands that commandStates lists get an entry, so a name missing from the map means
    // that command is left as it was.
    const IdleStates states = commandStates(inputs);
    for (const CommandState& state : states.commands) {
        const char* name = commandInfo(state.id).name;
        // emplace returns false when the name is already in the map, which catches a command set
        // twice.
        EXPECT_TRUE(result.emplace(name, state.enabled).second) << "set twice: " << name;
    }
    if (states.headingBox) {
        result.emplace("SpHBox", *states.headingBox);
    }
    return result;
}

// Default inputs mean no project file, so every listed project command, SpHBox included, is
// reported off. Commands such as opening a project or exiting are not reported at all.
TEST(CommandStates, WithoutAProjectFileEveryProjectCommandIsOffAndTheRestUntouched) {
    const auto states = statesOf({});
    for (const char* name :
         {"aacSaveProject", "aacExport", "aacNewTopic", "aacCompile", "aacRun", "aaContextIDMap",
          "aacHTMLHelpAPI", "aaBold", "aacUndo", "SpHBox", "aaLeft", "aacCheckProject"}) {
        EXPECT_EQ(states.count(name), 1u) << name;
        EXPECT_FALSE(states.at(name)) << name;
    }
    for (const char* name :
         {"aacNewProject", "aacOpenProject", "aacExit", "aacOption", "aacHelp", "aacTutorial",
          "aacWeb", "aacVarInfo", "aacUserTool", "aacImportHelp"}) {
        EXPECT_EQ(states.count(name), 0u) << name;
    }
}

// Having a project is not enough for Run and the HTML Help API tool: both stay off while
// runOutputPresent is false. Node commands such as aaUp need a selected node.
TEST(CommandStates, AProjectEnablesItsCommandsAndNodeCommandsFollowTheSelection) {
    CommandStateInputs inputs;
    inputs.projectFileExists = true;
    inputs.runOutputPresent = false;
    auto states = statesOf(inputs);
    EXPECT_TRUE(states.at("aacCompile"));
    EXPECT_TRUE(states.at("aacSaveProject"));
    EXPECT_TRUE(states.at("aaContextIDMap"));
    EXPECT_FALSE(states.at("aacRun"));
    EXPECT_FALSE(states.at("aacHTMLHelpAPI"));
    EXPECT_FALSE(states.at("aaUp"));
    EXPECT_FALSE(states.at("aaBold"));  // no editor loaded

    inputs.nodeSelected = true;
    inputs.runOutputPresent = true;
    states = statesOf(inputs);
    EXPECT_TRUE(states.at("aaUp"));
    EXPECT_TRUE(states.at("aacDelTopic"));
    EXPECT_TRUE(states.at("aacRun"));
    EXPECT_TRUE(states.at("aacHTMLHelpAPI"));

    // An unknown help type keeps the run command as it is; the API tool follows it.
    inputs.runOutputPresent.reset();
    // With runOutputPresent unset, Run takes runEnabledNow, its current state, and the API tool
    // copies whatever Run gets.
    inputs.runEnabledNow = true;
    states = statesOf(inputs);
    EXPECT_TRUE(states.at("aacRun"));
    EXPECT_TRUE(states.at("aacHTMLHelpAPI"));
}

// On the Source tab, formatting such as bold is on, but indenting, format removal and the heading
// box are off. Find next stays off until a find dialog exists.
TEST(CommandStates, EditorCommandsFollowTheActiveTab) {
    CommandStateInputs inputs;
    inputs.projectFileExists = true;
    inputs.editor.panelVisible = true;
    inputs.editor.editBrowserHasDocument = true;
    inputs.editor.activeTab = EditorTab::Source;
    inputs.editor.canUndo = true;
    auto states = statesOf(inputs);
    EXPECT_TRUE(states.at("aaBold"));
    EXPECT_FALSE(states.at("aaUnIndent"));
    EXPECT_FALSE(states.at("aaDeleteFormat"));
    EXPECT_FALSE(states.at("SpHBox"));
    EXPECT_TRUE(states.at("aacCopy"));  // the source pane always can
    EXPECT_TRUE(states.at("aacUndo"));
    EXPECT_FALSE(states.at("aacFindNext"));

    // The Edit tab turns on indenting and the heading box. Together with the find dialog it also
    // turns on find next.
    inputs.editor.activeTab = EditorTab::Edit;
    inputs.editor.findDialogExists = true;
    states = statesOf(inputs);
    EXPECT_TRUE(states.at("aaUnIndent"));
    EXPECT_TRUE(states.at("SpHBox"));
    EXPECT_FALSE(states.at("aacCopy"));  // the browser has nothing to copy
    EXPECT_TRUE(states.at("aacFindNext"));

    // On the Preview tab, editing, find and source editing are all off.
    inputs.editor.activeTab = EditorTab::Preview;
    states = statesOf(inputs);
    EXPECT_FALSE(states.at("aaBold"));
    EXPECT_FALSE(states.at("aacFind"));
    EXPECT_FALSE(states.at("aacSourceEdit"));

    // A source-only node in a browser that never loaded a document.
    inputs.editor.activeTab = EditorTab::Source;
    // Without a loaded document, bold and undo are off even though canUndo is still true, so the
    // document check comes first.
    inputs.editor.editBrowserHasDocument = false;
    states = statesOf(inputs);
    EXPECT_FALSE(states.at("aaBold"));
    EXPECT_FALSE(states.at("aacUndo"));
}

}  // namespace
}  // namespace corvinel::core
