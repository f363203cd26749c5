#pragma once

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "editor/edit_commands.h"

class QMenu;

namespace corvinel::editor::ui {

// An error of the engine that the calling command reports: a command name it
// does not know or refuses here, or a page that did not answer in time.
class BrowserError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How far the current page has come, numbered as the workspace's waits expect.
enum class ReadyState {
    Uninitialized = 0,  // nothing navigated yet
    Loading = 1,
    Interactive = 3,
    Complete = 4,
};

// What a browser pane may load and run. The engine has no Java, no ActiveX,
// and no per-view switch for videos, background sounds, the cache or silent
// errors: those settings have no equivalent here.
struct BrowserSecurity {
    bool javaScript = true;     // the page's own scripts (the pane's scripts always run)
    bool imageDownload = true;  // pictures
};

// Whether each standard edit command can run now.
struct EditCommandStates {
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool deleteSelection = false;
    bool selectAll = false;

    bool operator==(const EditCommandStates&) const = default;
};

// A browser pane that is also the WYSIWYG editor: every operation asks the
// engine synchronously, waiting for its answer in a bounded local loop that
// takes no user input, so a command never acts on a half-changed document.
// Only one such wait runs at a time in the program: an operation asked for
// while one waits (from a timer, say) throws BrowserError instead of waiting
// inside it. The edit commands' states, which the idle update reads every
// 250 ms, are never waited for: the pane keeps the page's last answer and
// asks again in the background.
//
// The pane's script is installed once in every page it loads; an operation
// sends only its request, its values as JSON. Operations on a pane without
// a document do nothing and answer false or the empty text.
//
// Host settings a browser pane takes: the context menu (setCustomPopup,
// setCustomPopupNone) and the extra style sheet (setAddCss); download permissions are BrowserSecurity;
// new windows are always refused. The host UI flags (dialog, borders, themes,
// URL encoding, autocomplete, ...) and the user-agent text have no per-view
// equivalent in the engine and are not offered.
class WebBrowser final : public QWebEngineView {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kAnswerTimeout{10000};

    explicit WebBrowser(QWidget* parent = nullptr);

    void navigate(const QUrl& url);
    ReadyState readyState() const noexcept { return m_readyState; }
    // Runs events other than user input until the page is interactive or
    // complete; false when the time ran out first.
    bool waitUntilReady(std::chrono::milliseconds timeout = kAnswerTimeout);
    // A document has finished loading since the pane was made.
    bool hasDocument() const noexcept { return m_hasDocument; }

    // Design mode belongs to the pane: it stays on for every page loaded
    // after it was switched on, until it is switched off.
    void setDesignMode(bool on);
    bool designMode() const noexcept { return m_designMode; }

    bool isCommandEnabled(EditCommand command);
    bool canUndo() { return isCommandEnabled(EditCommand::Undo); }
    bool canRedo() { return isCommandEnabled(EditCommand::Redo); }
    bool canCut() { return isCommandEnabled(EditCommand::Cut); }
    bool canCopy() { return isCommandEnabled(EditCommand::Copy); }
    bool canPaste() { return isCommandEnabled(EditCommand::Paste); }
    bool canDelete() { return isCommandEnabled(EditCommand::Delete); }
    bool canSelectAll() { return isCommandEnabled(EditCommand::SelectAll); }
    // The seven states as the page last told them; all false on a page that
    // has not answered yet.
    const EditCommandStates& commandStates() const noexcept { return m_commandStates; }
    // Asks the page for the seven states without waiting; commandStatesChanged
    // follows when the answer differs. One question at a time is out.
    void refreshCommandStates();
    void runCommand(EditCommand command);

    // A formatting command by name on the selection ("Bold", "CreateLink",
    // "CreateBookmark" puts <a name="value"> around it); throws BrowserError
    // for a name it does not know or a command the engine refuses.
    void execCommand(const QString& name, const QString& value = {});
    QString queryCommandValue(const QString& name);

    QString selectedPlainText();
    QStringList anchorNames();
    void scrollToAnchor(const QString& name);
    // The HTML of the body as the engine writes it.
    QString bodyHtml();

    // before + the selection's plain text (escaped) + after replaces the selection.
    void wrapSelection(const QString& before, const QString& after);
    // before + inner HTML + after replaces the element around a selected
    // text; a caret only, or a selection the body alone holds, changes nothing.
    void wrapSelectionBlock(const QString& before, const QString& after);
    // The table goes before the selected text.
    void insertTable(int rows, int columns, const QString& width, int border);

    // Down from the caret (or past the start of the selection), or up to the
    // start of the selection; the match becomes the selection.
    bool find(const QString& text, bool down, bool matchCase, bool wholeWord);
    // find, then the replacement, as HTML, for the match unless asked first
    // and declined. True when found, whatever the answer.
    bool findAndReplace(const QString& text, const QString& replacement, bool confirm, bool down,
                        bool matchCase, bool wholeWord);
    // Every match from the caret on in the direction; ends also when the
    // replacement holds the text. True when anything was replaced.
    bool replaceAll(const QString& text, const QString& replacement, bool down, bool matchCase,
                    bool wholeWord);

    // The menu shown instead of the engine's; none gives the engine's own
    // menu unless setCustomPopupNone(true) asks for no menu at all.
    void setCustomPopup(QMenu* menu);
    void setCustomPopupNone(bool none);
    // Style sheet text added to every page loaded from now on.
    void setAddCss(const QString& css);
    void setSecurity(const BrowserSecurity& security);

  signals:
    // A page finished loading into the pane (also one that failed to load).
    void documentComplete(const QUrl& url);
    void commandStatesChanged();

  protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

  private:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    // A new page is on its way: nothing is known of it yet.
    void startPage();
    void updateContextMenuPolicy();
    using Reply = std::function<void(const QVariant&)>;

    // Runs one operation of the pane's script and waits for its answer; an
    // invalid QVariant when there is no document.
    QVariant call(const QString& operation, const QVariantList& arguments = {});
    QString callForText(const QString& operation, const QVariantList& arguments = {});
    // Runs one operation without waiting; reply gets the script's answer.
    void send(const QString& operation, const QVariantList& arguments, Reply reply);
    void takeCommandStates(const QVariant& answer, quint64 page);
    void setCommandStates(const EditCommandStates& states);

    QString m_script;
    // Counts the pages loaded, so an answer meant for an earlier page is dropped.
    quint64 m_page = 0;
    EditCommandStates m_commandStates;
    // Set while a question for the states is out; past it, the page counts as silent.
    std::optional<QDeadlineTimer> m_statesDeadline;
    QUrl m_pendingUrl;
    ReadyState m_readyState = ReadyState::Uninitialized;
    bool m_hasDocument = false;
    bool m_designMode = false;
    QPointer<QMenu> m_customPopup;
    bool m_customPopupNone = false;
    // Gone with the members, before the view's own destructor ends the page,
    // which answers the scripts still out: their replies see it expired.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

// Asks "置き換えてよろしいですか？" with the buttons はい and いいえ; true for はい.
bool confirmReplacement(QWidget* parent);

}  // namespace corvinel::editor::ui
