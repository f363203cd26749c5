#pragma once

#include <QLineEdit>

#include "core/shortcut.h"

namespace corvinel::core::ui {

// A field that records a key combination as it is pressed and shows it in
// the settings' text form. Tab and Esc alone keep their meaning in the
// dialog; Backspace or Delete alone clears the shortcut.
class ShortcutEdit final : public QLineEdit {
    Q_OBJECT

  public:
    explicit ShortcutEdit(QWidget* parent = nullptr);

    // Shows the shortcut without announcing a change.
    void showShortcut(const QString& text);

  signals:
    void shortcutRecorded(const corvinel::core::Shortcut& shortcut);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace corvinel::core::ui
