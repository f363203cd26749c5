#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "core/commands.h"

class QAction;
class QWidget;

namespace corvinel::text {
class IniFile;
}

namespace corvinel::app {

// One QAction per command of the table, in command-list order: objectName =
// action name, text = caption, picture from the table, the category kept as
// the property "category". The actions belong to the window so their
// shortcuts work anywhere in it.
//
// A command is one unit: the controller that owns it registers its handler
// here, and from then on the idle update's rule for its id decides whether it
// is enabled. A command nobody handles stays disabled, in its place in the
// menus and toolbars, so no shown command does nothing.
class ActionRegistry final : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kCategoryProperty = "category";

    explicit ActionRegistry(QWidget& window);

    QAction& action(core::CommandId id) const;
    const std::vector<QAction*>& actions() const noexcept { return m_actions; }

    // The command runs handler while owner lives. Registered once per command.
    void handle(core::CommandId id, QObject& owner, std::function<void()> handler);
    bool isHandled(core::CommandId id) const;

    // The idle update's state; a command without a handler stays disabled.
    void setEnabled(core::CommandId id, bool enabled);

    // The [HotKey] section: each command's shortcut from its key, a missing
    // key keeping the current one.
    void applyHotKeys(const text::IniFile& settings);

    const core::Shortcut& shortcutOf(core::CommandId id) const;

  protected:
    // Qt ignores a shortcut that several enabled actions hold; the first
    // enabled one in command order runs instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setShortcut(std::size_t index, core::Shortcut shortcut);
    void runFirstEnabledFor(const core::Shortcut& pressed);

    std::vector<QAction*> m_actions;
    std::vector<core::Shortcut> m_shortcuts;
    std::vector<bool> m_handled;
};

}  // namespace corvinel::app
