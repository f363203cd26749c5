#include "app/action_registry.h"

#include <QAction>
#include <QShortcutEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

#include "app/action_icons.h"
#include "core/command_states.h"
#include "core/ui/shortcut_keys.h"

namespace corvinel::app {

namespace {

// Commands that start disabled until the idle update decides.
bool startsDisabled(std::string_view name) {
    constexpr std::array<std::string_view, 17> kTagGroup = {
        "aaLink",     "aaImage",      "aaLine",      "aaBookMark", "aaEditFont", "aaBold",
        "aaItalic",   "aaUnderLine",  "aaStrikOut",  "aaList",     "aaNumList",  "aaCustomTag",
        "aaLeftYose", "aaCenterYose", "aaRightYose", "aaIndent",   "aaUnIndent"};
    return std::find(kTagGroup.begin(), kTagGroup.end(), name) != kTagGroup.end();
}

}  // namespace

ActionRegistry::ActionRegistry(QWidget& window) : QObject(&window) {
    for (const core::CommandInfo& command : core::mainWindowCommands()) {
        auto* action = new QAction(QString::fromUtf8(command.caption), &window);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setProperty(kCategoryProperty, QString::fromUtf8(command.category));
        action->setIcon(commandIcon(command.name));
        action->setEnabled(!startsDisabled(command.name));
        action->installEventFilter(this);
        window.addAction(action);
        m_actions.push_back(action);
        m_shortcuts.emplace_back();
        setShortcut(m_actions.size() - 1, core::parseShortcut(command.defaultShortcut));
    }
}

QAction* ActionRegistry::action(std::string_view name) const {
    const auto commands = core::mainWindowCommands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].name == name) {
            return m_actions[i];
        }
    }
    return nullptr;
}

void ActionRegistry::applyHotKeys(const text::IniFile& settings) {
    const auto commands = core::mainWindowCommands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        setShortcut(i, core::configuredShortcut(settings, commands[i], m_shortcuts[i]));
    }
}

void ActionRegistry::setShortcut(std::size_t index, core::Shortcut shortcut) {
    m_actions[index]->setShortcut(core::ui::toKeySequence(shortcut));
    m_shortcuts[index] = std::move(shortcut);
}

bool ActionRegistry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        return QObject::eventFilter(watched, event);
    }
    const auto found = std::find(m_actions.begin(), m_actions.end(), watched);
    if (found == m_actions.end()) {
        return QObject::eventFilter(watched, event);
    }
    runFirstEnabledFor(m_shortcuts[static_cast<std::size_t>(found - m_actions.begin())]);
    return true;
}

void ActionRegistry::runFirstEnabledFor(const core::Shortcut& pressed) {
    std::vector<core::CommandKeyState> states;
    states.reserve(m_actions.size());
    const auto commands = core::mainWindowCommands();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        states.push_back({commands[i].name, m_shortcuts[i], m_actions[i]->isEnabled()});
    }
    if (const auto chosen = core::firstEnabledCommandFor(states, pressed)) {
        m_actions[*chosen]->trigger();
    }
}

}  // namespace corvinel::app
