#include "editor/ui/web_browser.h"

#include <QDeadlineTimer>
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

#include "editor/table_markup.h"

namespace corvinel::editor::ui {

namespace {

QString loadScript() {
    QFile file(QStringLiteral(":/editor/editor.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw BrowserError("the editor's script is missing from the program");
    }
    return QString::fromUtf8(file.readAll());
}

QString engineName(EditCommand command) {
    const std::string_view name = engineCommandName(command);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Runs events other than user input until done() holds or the time is up.
template <typename Done>
bool waitWithoutInput(Done done, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    QTimer wake;  // ends the blocking wait below at the deadline
    wake.setSingleShot(true);
    wake.start(timeout);
    QEventLoop loop;
    while (!done() && !deadline.hasExpired()) {
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    return done();
}

}  // namespace

WebBrowser::WebBrowser(QWidget* parent) : QWebEngineView(parent), m_script(loadScript()) {
    // The edit commands cut, copy and paste run from the pane's script.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    connect(page(), &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (m_customPopup) {
            m_customPopup->popup(mapToGlobal(position));
        }
    });
}

void WebBrowser::navigate(const QUrl& url) {
    m_pendingUrl = url;
    m_readyState = ReadyState::Loading;
    load(url);
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    // Only the navigation asked for last counts: an earlier one that ends late
    // must not make the pane look ready.
    if (!m_pendingUrl.isEmpty() && info.url() != m_pendingUrl) {
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_readyState = ReadyState::Loading;
        return;
    }
    m_pendingUrl.clear();
    if (m_designMode) {
        // Queued before any later call, so nothing sees the page out of design mode.
        page()->runJavaScript(scriptFor(QStringLiteral("setDesignMode"), {true}),
                              QWebEngineScript::ApplicationWorld);
    }
    m_readyState = ReadyState::Complete;
    m_hasDocument = true;
    emit documentComplete(info.url());
}

bool WebBrowser::waitUntilReady(std::chrono::milliseconds timeout) {
    return waitWithoutInput([this] { return m_readyState >= ReadyState::Interactive; }, timeout);
}

void WebBrowser::setDesignMode(bool on) {
    m_designMode = on;
    call(QStringLiteral("setDesignMode"), {on});
}

bool WebBrowser::isCommandEnabled(EditCommand command) {
    return call(QStringLiteral("isEnabled"), {engineName(command)}).toBool();
}

EditCommandStates WebBrowser::editCommandStates() {
    static constexpr EditCommand kAsked[] = {
        EditCommand::Undo,  EditCommand::Redo,   EditCommand::Cut,      EditCommand::Copy,
        EditCommand::Paste, EditCommand::Delete, EditCommand::SelectAll};
    QStringList names;
    for (const EditCommand command : kAsked) {
        names.append(engineName(command));
    }
    const QVariantList enabled = call(QStringLiteral("commandStates"), {names}).toList();
    if (enabled.size() != std::ssize(kAsked)) {
        return {};
    }
    return {enabled[0].toBool(), enabled[1].toBool(), enabled[2].toBool(), enabled[3].toBool(),
            enabled[4].toBool(), enabled[5].toBool(), enabled[6].toBool()};
}

void WebBrowser::runCommand(EditCommand command) {
    call(QStringLiteral("runEditCommand"), {engineName(command)});
}

void WebBrowser::execCommand(const QString& name, const QString& value) {
    if (!isFormatCommand(name.toStdString())) {
        throw BrowserError("the edit pane knows no command " + name.toStdString());
    }
    call(QStringLiteral("execCommand"), {name, value});
}

QString WebBrowser::queryCommandValue(const QString& name) {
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
    const std::string table = tableMarkup(rows, columns, width.toStdString(), border);
    wrapSelection(QString::fromStdString(table), QString());
}

bool WebBrowser::find(const QString& text, bool down, bool matchCase, bool wholeWord) {
    return call(QStringLiteral("findText"), {text, down, matchCase, wholeWord}).toBool();
}

bool WebBrowser::findAndReplace(const QString& text, const QString& replacement, bool confirm,
                                bool down, bool matchCase, bool wholeWord) {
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
    script.setSourceCode(scriptFor(QStringLiteral("addStyleSheet"), {css}));
    scripts.insert(script);
}

void WebBrowser::setSecurity(const BrowserSecurity& security) {
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, security.javaScript);
    settings()->setAttribute(QWebEngineSettings::AutoLoadImages, security.imageDownload);
}

QWebEngineView* WebBrowser::createWindow(QWebEnginePage::WebWindowType) {
    return nullptr;
}

QString WebBrowser::scriptFor(const QString& operation, const QVariantList& arguments) const {
    const QJsonObject request{{QStringLiteral("op"), operation},
                              {QStringLiteral("args"), QJsonArray::fromVariantList(arguments)}};
    return m_script + u'(' +
           QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)) + u')';
}

QVariant WebBrowser::call(const QString& operation, const QVariantList& arguments) {
    if (!m_hasDocument) {
        return {};
    }
    struct Answer {
        QVariant value;
        bool arrived = false;
    };
    // Shared with the callback, which may still come after a time-out.
    auto answer = std::make_shared<Answer>();
    page()->runJavaScript(scriptFor(operation, arguments), QWebEngineScript::ApplicationWorld,
                          [answer](const QVariant& value) {
                              answer->value = value;
                              answer->arrived = true;
                          });
    if (!waitWithoutInput([&answer] { return answer->arrived; }, kAnswerTimeout)) {
        throw BrowserError("the page did not answer in time (" + operation.toStdString() + ")");
    }
    const QVariantMap result = answer->value.toMap();
    if (const auto error = result.find(QStringLiteral("error")); error != result.end()) {
        throw BrowserError(error->toString().toStdString());
    }
    return result.value(QStringLiteral("value"));
}

QString WebBrowser::callForText(const QString& operation, const QVariantList& arguments) {
    return call(operation, arguments).toString();
}

bool confirmReplacement(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"),
                    QStringLiteral("置き換えてよろしいですか？\n"), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace corvinel::editor::ui
