/*
 * Records key presses into a read-only line edit. A press becomes a Shortcut, is shown in its
 * settings text form and is announced through shortcutRecorded, while a modifier pressed alone
 * waits for the key. ShortcutOverride is accepted for every key that does not keep its meaning, so
 * no shortcut of the window fires and the press reaches keyPressEvent.
 */
#include "core/ui/shortcut_edit.h"

#include <QKeyEvent>

#include "core/ui/shortcut_keys.h"

namespace corvinel::core::ui {

namespace {

// Backtab counts with any modifiers, but Tab and Esc only with no modifier (the keypad flag
// aside), so Ctrl+Tab is recorded.
bool keepsItsMeaning(const QKeyEvent& event) {
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return event.key() == Qt::Key_Backtab ||
           (plain && (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Escape));
}

bool clears(const QKeyEvent& event) {
    return event.modifiers() == Qt::NoModifier &&
           (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete);
}

}  // namespace

ShortcutEdit::ShortcutEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ShortcutEdit::showShortcut(const QString& text) {
    setText(text);
}

bool ShortcutEdit::event(QEvent* event) {
    // Ctrl+C and the like are shortcuts to record, not commands of the field.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!keepsItsMeaning(*key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void ShortcutEdit::keyPressEvent(QKeyEvent* event) {
    if (keepsItsMeaning(*event)) {
        // Ignored so the parent dialog moves the focus or closes.
        event->ignore();
        return;
    }
    const Shortcut shortcut =
        clears(*event) ? Shortcut{} : shortcutOfKeyPress(event->key(), event->modifiers());
    if (shortcut.isNone() && !clears(*event)) {
        return;  // a modifier alone: wait for the key
    }
    setText(QString::fromStdString(formatShortcut(shortcut)));
    emit shortcutRecorded(shortcut);
}

}  // namespace corvinel::core::ui
