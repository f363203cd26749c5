#pragma once

#include <Qsci/qsciscintilla.h>

#include "editor/ui/search_request.h"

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

    // The next match from the caret in the request's direction becomes the
    // selection; false when there is none (nothing moves).
    bool findMatch(const SearchRequest& request);
    // Replaces the next match, or with all every match from the caret to the
    // end (up: to the start), inside the selection only when asked; one
    // undoable change. Returns how many were replaced.
    int replaceMatches(const SearchRequest& request, const QString& replacement, bool all,
                       bool selectionOnly);

    // Shown instead of the editor's own context menu.
    void setPopup(QMenu* menu);

  signals:
    // Typing, pasting, deleting or any replacement by a command.
    void userChanged();

  private:
    bool findFirstMatch(const SearchRequest& request, bool selectionOnly);
    int replaceAllMatches(const SearchRequest& request, const QString& replacement,
                          bool selectionOnly);
    void fitLineNumbers();

    bool m_settingText = false;
};

}  // namespace corvinel::editor::ui
