#include "editor/ui/source_pane.h"

#include <Qsci/qscilexerhtml.h>

#include <QApplication>
#include <QMenu>
#include <QToolTip>
#include <utility>

namespace corvinel::editor::ui {

namespace {

// Installed with fonts-noto-cjk: monospace with Japanese glyphs of the same width.
const QString kFontFamily = QStringLiteral("Noto Sans Mono CJK JP");

// The size of the desktop's text, in points: Scintilla takes a point size
// (a font sized in pixels reaches it as -1 and shows tiny).
QFont sourceFont() {
    QFont font(kFontFamily, QApplication::font().pointSize());
    font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace

SourcePane::SourcePane(QWidget* parent) : QsciScintilla(parent) {
    setObjectName(QStringLiteral("Editor"));
    setAccessibleName(QStringLiteral("ソース"));
    setUtf8(true);
    setEolMode(EolWindows);

    auto* lexer = new QsciLexerHTML(this);
    lexer->setDefaultFont(sourceFont());
    lexer->setFont(sourceFont());  // every style, not only the default
    setLexer(lexer);

    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginsFont(sourceFont());
    connect(this, &QsciScintilla::linesChanged, this, &SourcePane::fitLineNumbers);
    fitLineNumbers();

    setWrapMode(WrapWord);
    setTabWidth(4);
    setIndentationsUseTabs(false);
    setAutoIndent(true);
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QToolTip::palette().color(QPalette::ToolTipBase));

    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (!m_settingText) {
            emit userChanged();
        }
    });
}

void SourcePane::setWholeText(const QString& text) {
    m_settingText = true;
    setText(text);
    m_settingText = false;
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
}

bool SourcePane::canPaste() {
    return SendScintilla(SCI_CANPASTE) != 0;
}

bool SourcePane::findMatch(const SearchRequest& request) {
    return findFirstMatch(request, false);
}

int SourcePane::replaceMatches(const SearchRequest& request, const QString& replacement, bool all,
                               bool selectionOnly) {
    if (!all) {
        const bool found = findFirstMatch(request, selectionOnly);
        if (found) {
            replace(replacement);
        }
        return found ? 1 : 0;
    }
    return replaceAllMatches(request, replacement, selectionOnly);
}

// Through the editor's target search: selecting and scrolling to each match,
// as a find does, would cost more than the replacing.
int SourcePane::replaceAllMatches(const SearchRequest& request, const QString& replacement,
                                  bool selectionOnly) {
    const QByteArray search = request.text.toUtf8();
    const QByteArray replaceBy = replacement.toUtf8();
    if (search.isEmpty()) {
        return 0;
    }
    const long selectionStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selectionEnd = SendScintilla(SCI_GETSELECTIONEND);
    long from = request.down ? (selectionOnly ? selectionStart : selectionEnd) : selectionStart;
    long to = request.down ? (selectionOnly ? selectionEnd : SendScintilla(SCI_GETLENGTH))
                           : (selectionOnly ? selectionEnd : 0);
    if (!request.down && selectionOnly) {
        std::swap(from, to);  // up: from the selection's end to its start
    }
    SendScintilla(SCI_SETSEARCHFLAGS, (request.matchCase ? SCFIND_MATCHCASE : 0) |
                                          (request.wholeWord ? SCFIND_WHOLEWORD : 0));
    const long growth = static_cast<long>(replaceBy.size()) - static_cast<long>(search.size());
    int replaced = 0;
    // One change reported, not one per match: the editor's change events,
    // thousands of them, would cost more than the replacing.
    m_settingText = true;
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    beginUndoAction();
    for (;;) {
        SendScintilla(SCI_SETTARGETSTART, from);
        SendScintilla(SCI_SETTARGETEND, to);
        if (SendScintilla(SCI_SEARCHINTARGET, search.size(), search.constData()) < 0) {
            break;
        }
        SendScintilla(SCI_REPLACETARGET, replaceBy.size(), replaceBy.constData());
        ++replaced;
        if (request.down) {
            from = SendScintilla(SCI_GETTARGETEND);
            to += growth;
        } else {
            from = SendScintilla(SCI_GETTARGETSTART);
        }
    }
    endUndoAction();
    SendScintilla(SCI_SETMODEVENTMASK, eventMask);
    m_settingText = false;
    if (replaced > 0) {
        fitLineNumbers();  // the masked events did not tell
        emit userChanged();
    }
    return replaced;
}

bool SourcePane::findFirstMatch(const SearchRequest& request, bool selectionOnly) {
    if (selectionOnly) {
        return findFirstInSelection(request.text, false, request.matchCase, request.wholeWord,
                                    request.down);
    }
    // From the caret: past a selected match going down, before it going up,
    // so that repeating the search moves on.
    int line = 0;
    int index = 0;
    int lineTo = 0;
    int indexTo = 0;
    getSelection(&line, &index, &lineTo, &indexTo);
    if (line < 0) {
        getCursorPosition(&line, &index);
    } else if (request.down) {
        line = lineTo;
        index = indexTo;
    }
    return findFirst(request.text, false, request.matchCase, request.wholeWord, false, request.down,
                     line, index);
}

void SourcePane::setPopup(QMenu* menu) {
    setContextMenuPolicy(menu != nullptr ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    disconnect(this, &QWidget::customContextMenuRequested, nullptr, nullptr);
    if (menu != nullptr) {
        connect(this, &QWidget::customContextMenuRequested, menu,
                [this, menu](const QPoint& position) { menu->popup(mapToGlobal(position)); });
    }
}

void SourcePane::fitLineNumbers() {
    // Room for one digit more than the last line number needs.
    setMarginWidth(0, QString(QString::number(lines()).size() + 1, u'9'));
}

}  // namespace corvinel::editor::ui
