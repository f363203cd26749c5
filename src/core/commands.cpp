/*
 * Expands the command table into a constexpr array whose index is each CommandId's value, and
 * checks this at compile time. It also reads a command's configured shortcut and gesture from the
 * settings file. Their keys are built from the command's category and caption and converted to
 * Shift_JIS.
 */
#include "core/commands.h"

#include <iterator>

#include "core/app_settings.h"
#include "text/ini_file.h"
#include "text/sjis.h"

namespace corvinel::core {

namespace {

// Each table row becomes one CommandInfo, with the action name stringified by #name.
constexpr CommandInfo kCommands[] = {
#define CORVINEL_COMMAND_INFO(name, category, caption, shortcut, picture) \
    {CommandId::name, #name, category, caption, shortcut, picture},
    CORVINEL_COMMANDS(CORVINEL_COMMAND_INFO)
#undef CORVINEL_COMMAND_INFO
};

// The array and the enum are expanded from the same macro in the same order, so the i-th entry has
// id value i. This check fails the build if that ever stops holding.
constexpr bool idsAreIndexes() {
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        if (static_cast<std::size_t>(kCommands[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(idsAreIndexes());

}  // namespace

std::span<const CommandInfo> mainWindowCommands() {
    return kCommands;
}

const CommandInfo& commandInfo(CommandId id) {
    // No bounds check: id must be one of CommandId's values, which the static_assert ties to valid
    // indexes.
    return kCommands[static_cast<std::size_t>(id)];
}

std::string commandKey(const CommandInfo& command) {
    // Example: aacDelTopic and aacDelete share the caption "削除", but their categories differ, so
    // their keys are "編集(&E)-削除" and "テキスト編集-削除" before conversion.
    return text::sjisLiteral(std::string(command.category) + "-" + command.caption);
}

Shortcut configuredShortcut(const text::IniFile& settings, const CommandInfo& command,
                            const Shortcut& current) {
    const auto value = settings.value(kHotKeySection, commandKey(command));
    // Only an absent key keeps current. A present key, even an empty one, is parsed.
    return value ? parseShortcut(*value) : current;
}

std::string configuredGesture(const text::IniFile& settings, const CommandInfo& command) {
    // Falls back to an empty string when the key is missing.
    return settings.readString(kGestureSection, commandKey(command), "");
}

}  // namespace corvinel::core
