#pragma once

#include <Qsci/qsciscintilla.h>

class QMenu;

namespace corvinel::editor::ui {

// Editor, the HTML source pane: highlighted HTML in a CJK monospace font,
// line numbers in a gutter that grows with the line count, word wrap, tabs
// typed as four spaces, auto indent, the current line in the tooltip colour,
// CR LF line ends. Typing is grouped into one undo step per run of typing.
class SourcePane final : public QsciScintilla {
    Q_OBJECT

  public:
    explicit SourcePane(QWidget* parent = nullptr);

    // Replaces the whole text as no user change: no userChanged, and undo
    // cannot go back past it.
    void setWholeText(const QString& text);
    // The selection replaced by the empty text: a user change.
    void deleteSelection() { removeSelectedText(); }
    bool canPaste();

    // Shown instead of the editor's own context menu.
    void setPopup(QMenu* menu);

  signals:
    // Typing, pasting, deleting or any replacement by a command.
    void userChanged();

  private:
    void fitLineNumbers();

    bool m_settingText = false;
};

}  // namespace corvinel::editor::ui
