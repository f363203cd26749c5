/*
 * Builds one disabled QAction per main window command and keeps three vectors in step with it: the
 * action, its current shortcut and whether a handler is registered. The constructor fills them in
 * mainWindowCommands() order. handle connects a handler and enables the action unless it belongs
 * to the tag group. After that, setEnabled lets the idle update switch it on or off, but never on
 * without a handler. applyHotKeys swaps in shortcuts read from the settings. When Qt reports a
 * shortcut as ambiguous, the event filter triggers the first enabled command that holds that
 * shortcut.
 */
#include "app/action_registry.h"

#include <QAction>
#include <QShortcutEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "app/action_icons.h"
#include "core/command_states.h"
#include "core/ui/shortcut_keys.h"

namespace corvinel::app {

namespace {

// Lookups by id reach the right slot only when each id's value equals its position in
// mainWindowCommands(). The vectors are filled in that order, and applyHotKeys indexes them by
// position.
std::size_t indexOf(core::CommandId id) {
    return static_cast<std::size_t>(id);
}

// The tag group waits for the idle update to offer a page.
bool startsDisabled(core::CommandId id) {
    // The tag list is searched linearly on each call; handle is the only caller.
    const auto tags = core::tagCommands();
    return std::find(tags.begin(), tags.end(), id) != tags.end();
}

}  // namespace

ActionRegistry::ActionRegistry(QWidget& window) : QObject(&window) {
    for (const core::CommandInfo& command : core::mainWindowCommands()) {
        auto* action = new QAction(QString::fromUtf8(command.caption), &window);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setProperty(kCategoryProperty, QString::fromUtf8(command.category));
        action->setIcon(commandIcon(command));
        action->setEnabled(false);  // until its handler is registered
        // The filter is needed because an ambiguous shortcut is delivered to the actions
        // themselves, and eventFilter has to see it there.
        action->installEventFilter(this);
        window.addAction(action);
        m_actions.push_back(action);
        // The shortcut and handled slots are added before setShortcut, which indexes both vectors
        // with the new last position.
        m_shortcuts.emplace_back();
        m_handled.push_back(false);
        setShortcut(m_actions.size() - 1, core::parseShortcut(command.defaultShortcut));
    }
}

QAction& ActionRegistry::action(core::CommandId id) const {
    return *m_actions.at(indexOf(id));
}

void ActionRegistry::handle(core::CommandId id, QObject& owner, std::function<void()> handler) {
    // A second registration is caught only in debug builds.
    Q_ASSERT(!isHandled(id));
    // The connection's context is owner, so Qt removes it when owner is destroyed and the handler
    // then no longer runs.
    connect(&action(id), &QAction::triggered, &owner,
            [handler = std::move(handler)] { handler(); });
    m_handled[indexOf(id)] = true;
    // Tag commands stay disabled here; only a later setEnabled from the idle update turns them on.
    action(id).setEnabled(!startsDisabled(id));
}

bool ActionRegistry::isHandled(core::CommandId id) const {
    return m_handled.at(indexOf(id));
}

void ActionRegistry::setEnabled(core::CommandId id, bool enabled) {
    action(id).setEnabled(enabled && isHandled(id));
}

void ActionRegistry::applyHotKeys(const text::IniFile& settings) {
    const auto commands = core::mainWindowCommands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // The current shortcut is passed as the fallback, so a command whose key is missing keeps
        // the shortcut it already has.
        setShortcut(i, core::configuredShortcut(settings, commands[i], m_shortcuts[i]));
    }
}

const core::Shortcut& ActionRegistry::shortcutOf(core::CommandId id) const {
    return m_shortcuts.at(indexOf(id));
}

void ActionRegistry::setShortcut(std::size_t index, core::Shortcut shortcut) {
    m_actions[index]->setShortcut(core::ui::toKeySequence(shortcut));
    m_shortcuts[index] = std::move(shortcut);
}

bool ActionRegistry::eventFilter(QObject* watched, QEvent* event) {
    // Only ambiguous shortcut events are handled here; everything else goes to the base filter.
    if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        return QObject::eventFilter(watched, event);
    }
    const auto found = std::find(m_actions.begin(), m_actions.end(), watched);
    if (found == m_actions.end()) {
        return QObject::eventFilter(watched, event);
    }
    runFirstEnabledFor(m_shortcuts[static_cast<std::size_t>(found - m_actions.begin())]);
    // Returning true consumes the event, so Qt does no ambiguity handling of its own.
    return true;
}

void ActionRegistry::runFirstEnabledFor(const core::Shortcut& pressed) {
    // The states follow command-list order, so the index firstEnabledCommandFor returns is also
    // the position in m_actions.
    std::vector<core::CommandKeyState> states;
    states.reserve(m_actions.size());
    for (const core::CommandInfo& command : core::mainWindowCommands()) {
        const std::size_t i = indexOf(command.id);
        states.push_back({command.id, m_shortcuts[i], m_actions[i]->isEnabled()});
    }
    if (const auto chosen = core::firstEnabledCommandFor(states, pressed)) {
        m_actions[*chosen]->trigger();
    }
}

}  // namespace corvinel::app
