/*
 * WebBrowser drives a web engine view as an editor by sending each operation as a JSON request to
 * a script that is loaded from the program's resources and injected into every page when its
 * document is created. Synchronous operations go through call. It posts the request with send,
 * then runs a local event loop that takes no user input until the answer arrives or kAnswerTimeout
 * passes. A file-wide counter allows only one such wait at a time. Page loads are followed through
 * loadingChanged: startPage bumps a page counter and clears the command states, while a finished
 * load marks the document ready, sets design mode again and asks for fresh states in the
 * background. Replies meant for an earlier page, or arriving after the pane is gone, are dropped.
 */
#include "editor/ui/web_browser.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <memory>
#include <string_view>

#include "editor/table_markup.h"

namespace corvinel::editor::ui {

namespace {

// Reads the editor script as UTF-8 from the Qt resource. The constructor calls this, so a missing
// resource makes building a pane throw BrowserError.
QString loadScript() {
    QFile file(QStringLiteral(":/editor/editor.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw BrowserError("the editor's script is missing from the program");
    }
    return QString::fromUtf8(file.readAll());
}

// Latin-1 decoding takes the view's exact length, so the engine name need not end in a null
// character.
QString engineName(EditCommand command) {
    const std::string_view name = engineCommandName(command);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// This order is the order of the flags the page returns, and statesOf reads them by position:
// index 0 is undo and index 6 is select all, matching the field order of EditCommandStates.
constexpr EditCommand kStateCommands[] = {
    EditCommand::Undo,  EditCommand::Redo,   EditCommand::Cut,      EditCommand::Copy,
    EditCommand::Paste, EditCommand::Delete, EditCommand::SelectAll};

// These are the names sent with the commandStates request, in kStateCommands order.
QStringList stateCommandNames() {
    QStringList names;
    for (const EditCommand command : kStateCommands) {
        names.append(engineName(command));
    }
    return names;
}

// An answer of any length other than seven, including an empty or invalid one, gives all-false
// states instead of a partial reading.
EditCommandStates statesOf(const QVariantList& enabled) {
    if (enabled.size() != std::ssize(kStateCommands)) {
        return {};
    }
    return {enabled[0].toBool(), enabled[1].toBool(), enabled[2].toBool(), enabled[3].toBool(),
            enabled[4].toBool(), enabled[5].toBool(), enabled[6].toBool()};
}

// QJsonObject sorts its keys, so setDesignMode(true) becomes
// corvinelEditor.call({"args":[true],"op":"setDesignMode"}). The arguments travel as JSON, so
// QJsonDocument quotes and escapes text values rather than pasting them raw into the script.
QString requestFor(const QString& operation, const QVariantList& arguments) {
    const QJsonObject request{{QStringLiteral("op"), operation},
                              {QStringLiteral("args"), QJsonArray::fromVariantList(arguments)}};
    return QStringLiteral("corvinelEditor.call(") +
           QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)) + u')';
}

// The engine injects the script into every document; should one lack it,
// the first request says so and goes again with the script in front.
QString requestIfInstalled(const QString& request) {
    // When the global is missing, the conditional yields a marker object that isNotInstalled
    // recognizes; otherwise it evaluates to the request's own result.
    return QStringLiteral("typeof corvinelEditor === 'undefined' ? {notInstalled: true} : ") +
           request;
}

// Only the key's presence counts. An answer that is not a map converts to an empty map and is
// taken as installed.
bool isNotInstalled(const QVariant& answer) {
    return answer.toMap().contains(QStringLiteral("notInstalled"));
}

// The script runs at document creation in the application world, apart from the page's own
// scripts, and only in the main frame.
QWebEngineScript editorScript(const QString& source) {
    QWebEngineScript script;
    script.setName(QStringLiteral("corvinel-editor"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    return script;
}

// Only the window's thread waits, so a plain count is enough.
int g_waits = 0;

// One wait of any pane at a time: a second one would run inside the first
// one's loop, and a timer that keeps asking could stack them without end.
class WaitScope final {
  public:
    // The constructor throws before counting, so a refused scope leaves the count as it was, and
    // no destructor runs for it.
    explicit WaitScope(const QString& operation) {
        if (g_waits > 0) {
            throw BrowserError("the page is still answering another question (" +
                               operation.toStdString() + ")");
        }
        ++g_waits;
    }
    // The count also drops when call leaves by an exception, such as its time-out, so a later wait
    // is not refused.
    ~WaitScope() { --g_waits; }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

// Runs events other than user input until done() holds or the time is up.
template <typename Done>
bool waitWithoutInput(Done done, std::chrono::milliseconds timeout) {
    // The deadline bounds the loop. The single-shot timer makes sure WaitForMoreEvents returns at
    // the deadline even when no other event comes; without it, the loop could block past the
    // timeout.
    const QDeadlineTimer deadline(timeout);
    QTimer wake;  // ends the blocking wait below at the deadline
    wake.setSingleShot(true);
    wake.start(timeout);
    QEventLoop loop;
    while (!done() && !deadline.hasExpired()) {
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    // done() is checked once more, so an answer that arrived in the last batch of events still
    // counts, even after the deadline.
    return done();
}

}  // namespace

// m_script keeps the source so that send can put it in front of a request when a document lacks
// it.
WebBrowser::WebBrowser(QWidget* parent) : QWebEngineView(parent), m_script(loadScript()) {
    // The edit commands cut, copy and paste run from the pane's script.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    // The script is registered with the page, so every document the page creates gets it.
    page()->scripts().insert(editorScript(m_script));
    connect(page(), &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);
    // This request only comes under CustomContextMenu, which updateContextMenuPolicy sets only
    // while a menu is set. The QPointer check covers a menu deleted since then.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (m_customPopup) {
            m_customPopup->popup(mapToGlobal(position));
        }
    });
}

// The URL is recorded before load, so onLoadingChanged already ignores events for other addresses
// when the first one comes.
void WebBrowser::navigate(const QUrl& url) {
    m_pendingUrl = url;
    startPage();
    load(url);
}

void WebBrowser::startPage() {
    m_readyState = ReadyState::Loading;
    // The new page number makes takeCommandStates drop any states answer still out for the
    // previous page. Resetting the deadline lets the new page be asked as soon as it is ready.
    ++m_page;
    m_statesDeadline.reset();
    setCommandStates({});
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    // Only the navigation asked for last counts: an earlier one that ends late
    // must not make the pane look ready.
    if (!m_pendingUrl.isEmpty() && info.url() != m_pendingUrl) {
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // A start with no pending URL comes from the page itself, for example a link or a script,
        // so it resets the state just as navigate would.
        if (m_pendingUrl.isEmpty()) {
            startPage();  // the page went elsewhere by itself
        }
        return;
    }
    // Every status other than started reaches this point, including failed and stopped loads, and
    // each one leaves the pane with a document.
    m_pendingUrl.clear();
    m_hasDocument = true;
    if (m_designMode) {
        // Queued before any later call, so nothing sees the page out of design mode.
        send(QStringLiteral("setDesignMode"), {true}, {});
    }
    // Here readiness goes straight from Loading to Complete.
    m_readyState = ReadyState::Complete;
    // So the first idle update after the load has the new page's states.
    refreshCommandStates();
    emit documentComplete(info.url());
}

bool WebBrowser::waitUntilReady(std::chrono::milliseconds timeout) {
    // The check comes before the wait scope, so a pane that is already ready answers true even
    // while another wait is running.
    const auto ready = [this] { return m_readyState >= ReadyState::Interactive; };
    if (ready()) {
        return true;
    }
    const WaitScope scope(QStringLiteral("load"));
    return waitWithoutInput(ready, timeout);
}

void WebBrowser::setDesignMode(bool on) {
    // The flag is stored first. Without a document, call sends nothing, and the flag alone makes
    // the next finished load switch design mode on.
    m_designMode = on;
    call(QStringLiteral("setDesignMode"), {on});
}

bool WebBrowser::isCommandEnabled(EditCommand command) {
    // This waits for the page. Without a document, call returns an invalid QVariant, which
    // converts to false.
    return call(QStringLiteral("isEnabled"), {engineName(command)}).toBool();
}

void WebBrowser::refreshCommandStates() {
    if (!m_hasDocument || m_readyState < ReadyState::Interactive) {
        return;
    }
    // The deadline is present only while a states question is out.
    if (m_statesDeadline) {
        if (!m_statesDeadline->hasExpired()) {
            return;  // a slow page gets no queue of questions
        }
        // Once the deadline has passed, the states are cleared and a new question goes out below.
        setCommandStates({});  // a page that does not answer offers no command until it does
    }
    m_statesDeadline = QDeadlineTimer(kAnswerTimeout);
    // The reply holds a weak pointer and the page number. An answer that comes after the pane is
    // destroyed does nothing, and one that comes after a new page has started is dropped in
    // takeCommandStates.
    send(QStringLiteral("commandStates"), {stateCommandNames()},
         [this, alive = std::weak_ptr(m_alive), page = m_page](const QVariant& answer) {
             if (!alive.expired()) {
                 takeCommandStates(answer, page);
             }
         });
}

void WebBrowser::takeCommandStates(const QVariant& answer, quint64 page) {
    if (page != m_page) {
        return;
    }
    // Clearing the deadline lets the next refresh ask again at once. An error answer has no
    // "value" list, so it yields all-false states.
    m_statesDeadline.reset();
    setCommandStates(statesOf(answer.toMap().value(QStringLiteral("value")).toList()));
}

void WebBrowser::setCommandStates(const EditCommandStates& states) {
    // An identical answer emits nothing, so repeated idle refreshes raise commandStatesChanged
    // only when something changes.
    if (states == m_commandStates) {
        return;
    }
    m_commandStates = states;
    emit commandStatesChanged();
}

void WebBrowser::runCommand(EditCommand command) {
    call(QStringLiteral("runEditCommand"), {engineName(command)});
}

void WebBrowser::execCommand(const QString& name, const QString& value) {
    // An unknown name is refused before any request or wait, so the page is left untouched.
    if (!isFormatCommand(name.toStdString())) {
        throw BrowserError("the edit pane knows no command " + name.toStdString());
    }
    call(QStringLiteral("execCommand"), {name, value});
}

QString WebBrowser::queryCommandValue(const QString& name) {
    // The name is checked against the value commands before anything is sent.
    if (!isValueCommand(name.toStdString())) {
        throw BrowserError("the edit pane has no value for " + name.toStdString());
    }
    return callForText(QStringLiteral("queryCommandValue"), {name});
}

QString WebBrowser::selectedPlainText() {
    return callForText(QStringLiteral("selectedText"));
}

QStringList WebBrowser::anchorNames() {
    return call(QStringLiteral("anchorNames")).toStringList();
}

void WebBrowser::scrollToAnchor(const QString& name) {
    call(QStringLiteral("scrollToAnchor"), {name});
}

QString WebBrowser::bodyHtml() {
    return callForText(QStringLiteral("bodyHtml"));
}

void WebBrowser::wrapSelection(const QString& before, const QString& after) {
    call(QStringLiteral("wrapSelection"), {before, after});
}

void WebBrowser::wrapSelectionBlock(const QString& before, const QString& after) {
    call(QStringLiteral("wrapSelectionBlock"), {before, after});
}

void WebBrowser::insertTable(int rows, int columns, const QString& width, int border) {
    // The markup from tableMarkup becomes the before text and the after text is empty, so the
    // selection's text follows the table.
    const std::string table = tableMarkup(rows, columns, width.toStdString(), border);
    wrapSelection(QString::fromStdString(table), QString());
}

bool WebBrowser::find(const QString& text, bool down, bool matchCase, bool wholeWord) {
    // Without a document, this gives false, just as a text that is not found does.
    return call(QStringLiteral("findText"), {text, down, matchCase, wholeWord}).toBool();
}

bool WebBrowser::findAndReplace(const QString& text, const QString& replacement, bool confirm,
                                bool down, bool matchCase, bool wholeWord) {
    // find and the replacement are two separate waits. The confirmation dialog runs between them,
    // while no wait is active.
    if (!find(text, down, matchCase, wholeWord)) {
        return false;
    }
    if (!confirm || confirmReplacement(this)) {
        call(QStringLiteral("replaceSelection"), {replacement});
    }
    return true;
}

bool WebBrowser::replaceAll(const QString& text, const QString& replacement, bool down,
                            bool matchCase, bool wholeWord) {
    // Everything happens in one request, so the script does the looping over matches.
    return call(QStringLiteral("replaceAll"), {text, replacement, down, matchCase, wholeWord})
        .toBool();
}

void WebBrowser::setCustomPopup(QMenu* menu) {
    m_customPopup = menu;
    updateContextMenuPolicy();
}

void WebBrowser::setCustomPopupNone(bool none) {
    m_customPopupNone = none;
    updateContextMenuPolicy();
}

// A custom menu takes precedence: with a menu set and setCustomPopupNone(true), the policy is
// still CustomContextMenu.
void WebBrowser::updateContextMenuPolicy() {
    if (m_customPopup) {
        setContextMenuPolicy(Qt::CustomContextMenu);
    } else {
        setContextMenuPolicy(m_customPopupNone ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    }
}

void WebBrowser::setAddCss(const QString& css) {
    const QString name = QStringLiteral("corvinel-add-css");
    QWebEngineScriptCollection& scripts = page()->scripts();
    // Earlier scripts with this name are removed first, so repeated calls keep at most one. Empty
    // CSS just removes it.
    for (const QWebEngineScript& old : scripts.find(name)) {
        scripts.remove(old);
    }
    if (css.isEmpty()) {
        return;
    }
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // Injected after the pane's script, which comes at the document's creation.
    script.setSourceCode(requestFor(QStringLiteral("addStyleSheet"), {css}));
    scripts.insert(script);
}

void WebBrowser::setSecurity(const BrowserSecurity& security) {
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, security.javaScript);
    settings()->setAttribute(QWebEngineSettings::AutoLoadImages, security.imageDownload);
}

QWebEngineView* WebBrowser::createWindow(QWebEnginePage::WebWindowType) {
    return nullptr;
}

void WebBrowser::send(const QString& operation, const QVariantList& arguments, Reply reply) {
    // A missing reply is replaced by a no-op, so the callbacks below can always call it.
    if (!reply) {
        reply = [](const QVariant&) {};
    }
    const QString request = requestFor(operation, arguments);
    page()->runJavaScript(requestIfInstalled(request), QWebEngineScript::ApplicationWorld,
                          [this, alive = std::weak_ptr(m_alive), request,
                           reply = std::move(reply)](const QVariant& answer) {
                              if (!alive.expired() && isNotInstalled(answer)) {
                                  // When the marker comes back, the whole script followed by the
                                  // request runs as one piece, so the request meets a freshly
                                  // installed script. Its answer goes straight to reply with no
                                  // second check.
                                  page()->runJavaScript(m_script + u'\n' + request,
                                                        QWebEngineScript::ApplicationWorld, reply);
                              } else {
                                  // Once the pane is gone, the answer is passed on as it is, even
                                  // the marker, and each reply is left to decide what to do with
                                  // it.
                                  reply(answer);
                              }
                          });
}

QVariant WebBrowser::call(const QString& operation, const QVariantList& arguments) {
    // Without a document, this returns before taking a wait scope, so it does not throw even while
    // another wait runs.
    if (!m_hasDocument) {
        return {};
    }
    // Refused before anything is sent: a refused operation leaves the page as it was.
    const WaitScope scope(operation);
    struct Answer {
        QVariant value;
        bool arrived = false;
    };
    // Shared with the callback, which may still come after a time-out.
    auto answer = std::make_shared<Answer>();
    send(operation, arguments, [answer](const QVariant& value) {
        answer->value = value;
        answer->arrived = true;
    });
    if (!waitWithoutInput([&answer] { return answer->arrived; }, kAnswerTimeout)) {
        throw BrowserError("the page did not answer in time (" + operation.toStdString() + ")");
    }
    // The script's answer is read as a map. An "error" entry becomes BrowserError with its text;
    // otherwise "value" is returned, invalid when absent.
    const QVariantMap result = answer->value.toMap();
    if (const auto error = result.find(QStringLiteral("error")); error != result.end()) {
        throw BrowserError(error->toString().toStdString());
    }
    return result.value(QStringLiteral("value"));
}

QString WebBrowser::callForText(const QString& operation, const QVariantList& arguments) {
    // An invalid answer, for example when there is no document, becomes the empty text.
    return call(operation, arguments).toString();
}

bool confirmReplacement(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"),
                    QStringLiteral("置き換えてよろしいですか？\n"), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    // Enter picks yes and Escape picks no. Any outcome other than the yes button gives false.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace corvinel::editor::ui
