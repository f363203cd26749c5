#pragma once

#include <QObject>
#include <string_view>
#include <vector>

#include "core/commands.h"

class QAction;
class QWidget;

namespace corvinel::text {
class IniFile;
}

namespace corvinel::app {

// One QAction per command of the main window, in command-list order:
// objectName = action name, text = caption, the category kept as the
// property "category". The actions belong to the window so their shortcuts
// work anywhere in it.
class ActionRegistry final : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kCategoryProperty = "category";

    explicit ActionRegistry(QWidget& window);

    // The action of a command name; nullptr for a name that is no command.
    QAction* action(std::string_view name) const;
    const std::vector<QAction*>& actions() const noexcept { return m_actions; }

    // The [HotKey] section: each command's shortcut from its key, a missing
    // key keeping the current one.
    void applyHotKeys(const text::IniFile& settings);

    const core::Shortcut& shortcutOf(std::size_t index) const { return m_shortcuts.at(index); }

  protected:
    // Qt ignores a shortcut that several enabled actions hold; the first
    // enabled one in command order runs instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setShortcut(std::size_t index, core::Shortcut shortcut);
    void runFirstEnabledFor(const core::Shortcut& pressed);

    std::vector<QAction*> m_actions;
    std::vector<core::Shortcut> m_shortcuts;
};

}  // namespace corvinel::app
