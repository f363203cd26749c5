#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvinel::help {
class HelpEntry;
}

namespace corvinel::compile {

// What the run command needs to know about the open project.
struct RunContext {
    bool projectOpen = false;
    std::filesystem::path projectFolder;
    std::string projectStem;  // file-system text
    std::int32_t helpType = 0;
    std::string title;                   // Shift_JIS
    std::filesystem::path dexplorePath;  // the Help 2 viewer as set
    // Whether the desktop has a viewer of its own for compiled help (.chm);
    // else the program's viewer shows it.
    bool desktopOpensCompiledHelp = true;
};

// Whether a build result is there to run; aacRun and aacHTMLHelpAPI are
// enabled exactly then.
bool runEnabled(const RunContext& context);

// Run's effects: a document handed to the desktop's opener, a compiled help
// shown by the program's own help entry, a program started with its
// arguments, or a beep and a message box.
struct OpenDocument {
    std::filesystem::path path;
};
struct ShowCompiledHelp {
    std::filesystem::path path;
};
struct StartProgram {
    std::vector<std::string> arguments;
};
struct BeepAndMessage {
    std::string text;  // Shift_JIS
};
using RunAction =
    std::variant<std::monostate, OpenDocument, ShowCompiledHelp, StartProgram, BeepAndMessage>;

RunAction runAction(const RunContext& context);

// Commands of the HTML Help entry that the program's own help uses.
inline constexpr std::int32_t kHelpDisplayTopic = 0;
inline constexpr std::int32_t kHelpDisplayContents = 1;
inline constexpr std::int32_t kHelpContext = 15;

// One call of the HTML Help entry with the main window as owner.
struct HelpCall {
    std::string helpFile;  // file-system text, with "::/page" where one is shown
    std::int32_t command = 0;
    std::uint32_t data = 0;
    friend bool operator==(const HelpCall&, const HelpCall&) = default;
};

// Where the program's own help is, and whether it can be shown at all.
struct OwnHelp {
    bool entryPresent = false;  // the help entry was found at start-up
    std::filesystem::path programFolder;
};

// The help command for the main window's active control (its object name).
std::optional<HelpCall> contextHelpCall(const OwnHelp& help, std::string_view activeControl);
// The tutorial command.
std::optional<HelpCall> tutorialCall(const OwnHelp& help);
// A dialog's help button, opening one page of the program's own help (an
// empty page: the file at its start page).
std::optional<HelpCall> dialogHelpCall(const OwnHelp& help, std::string_view page);

// Makes the call on the help entry.
void sendTo(help::HelpEntry& entry, const HelpCall& call);

}  // namespace corvinel::compile
