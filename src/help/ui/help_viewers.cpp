/*
 * Turns help addresses into viewer windows. Each request parses the address, then window() finds
 * or opens the window for its file: m_windows is keyed by the file's weakly canonical path, so two
 * spellings of one file share one window. The request then shows a page, tab, keyword or query in
 * that window. Text pop-ups read the help on their own and replace any pop-up shown before.
 * runHelpViewer takes the same path for the viewer alone and enters the event loop only once a
 * window has opened.
 */
#include "help/ui/help_viewers.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

#include "core/ui/user_prompts.h"
#include "help/compiled_help.h"
#include "help/help_address.h"
#include "help/help_text.h"
#include "help/text_popups.h"
#include "help/ui/help_scheme.h"
#include "help/ui/help_viewer_window.h"
#include "text/file_error.h"
#include "text/sjis.h"
#include "text/ui/qt_text.h"

namespace corvinel::help::ui {

namespace fs = std::filesystem;

namespace {

// What foundHelpEntry returns: only the first HelpViewers constructed takes it, and only that one
// clears it.
HelpViewers* g_found = nullptr;

// The key of m_windows: "docs/../x.chm" and "x.chm" resolve to one key and so one window; when
// resolving fails, the path is used as given.
fs::path keyOf(const fs::path& file) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(file, error);
    return error ? file : canonical;
}

// The numbers the help's own header files define, for pop-up topics named by ID.
DefinedNumbers definedNumbers(const CompiledHelp& help) {
    DefinedNumbers numbers;
    // Every header of the help adds to one set of numbers, so a pop-up file may use names defined
    // in any of them.
    for (std::size_t file = 0; file < help.fileCount(); ++file) {
        const std::string name = text::toLowerAscii(help.fileName(file));
        // The name is lowercased first, so "IDS.H" counts as well as "ids.h".
        if (name.ends_with(".h") || name.ends_with(".hh") || name.ends_with(".hm")) {
            addDefinedNumbers(decodeText(help.readFile(file), help.charset()), numbers);
        }
    }
    return numbers;
}

// The pop-up's text, or what keeps it from being shown.
QString popupTextOf(const CompiledHelp& help, const std::string& textFile, std::int32_t stringId) {
    const std::optional<std::size_t> file = help.findFile(textFile);
    if (!file) {
        return QStringLiteral("ポップアップのテキストファイル「%1」がヘルプの中にありません。")
            .arg(QString::fromStdString(textFile));
    }
    // The defined numbers are gathered anew for each pop-up, reading every header file the help
    // holds.
    const auto text =
        popupText(decodeText(help.readFile(*file), help.charset()), stringId, definedNumbers(help));
    if (!text) {
        return QStringLiteral("「%1」に ID %2 のポップアップはありません。")
            .arg(QString::fromStdString(textFile))
            .arg(stringId);
    }
    return QString::fromStdString(*text);
}

// A text pop-up: it closes at a click anywhere or at Esc.
QWidget* showPopup(const QString& text, QPoint at) {
    // Qt::Popup makes a click outside or Esc close it, and WA_DeleteOnClose then deletes it, which
    // nulls the QPointer kept in m_popup.
    auto* popup = new QFrame(nullptr, Qt::Popup);
    popup->setObjectName(QStringLiteral("HelpTextPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    popup->setAccessibleName(QStringLiteral("ポップアップ"));
    auto* label = new QLabel(text, popup);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setMaximumWidth(400);
    (new QVBoxLayout(popup))->addWidget(label);
    popup->adjustSize();
    // The pop-up is only moved left or up so its right and bottom edges stay on the screen's free
    // area. For example, with the area's right at 1919, a width of 300 and x at 1800, x becomes
    // 1619. With no screen at the point, the point is used as given.
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        at.setX(std::min(at.x(), area.right() - popup->width()));
        at.setY(std::min(at.y(), area.bottom() - popup->height()));
    }
    popup->move(at);
    popup->show();
    return popup;
}

}  // namespace

HelpEntry* foundHelpEntry() {
    return g_found;
}

HelpViewers::HelpViewers(core::ui::UserPrompts& prompts, QObject* parent)
    : QObject(parent), m_prompts(prompts) {
    // In time when the program did not (before its first browser pane).
    registerHelpScheme();
    if (g_found == nullptr) {
        g_found = this;
    }
}

HelpViewers::~HelpViewers() {
    closeAll();
    if (g_found == this) {
        g_found = nullptr;
    }
}

HelpViewerWindow* HelpViewers::window(const fs::path& file) {
    const fs::path key = keyOf(file);
    // operator[] adds an empty entry for a new key. A window closed by the user is deleted
    // (WA_DeleteOnClose) and its QPointer goes null, so a later request opens it again.
    QPointer<HelpViewerWindow>& window = m_windows[key];
    if (!window) {
        std::shared_ptr<const CompiledHelp> help;
        try {
            help = std::make_shared<const CompiledHelp>(file);
        } catch (const text::FileError& error) {
            // The empty entry goes again, so a help that failed to open leaves no key behind.
            m_windows.erase(key);
            m_prompts.showFailure(error);
            return nullptr;
        }
        window = new HelpViewerWindow(std::move(help));
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Links to another help come back through displayTopic, so they find or open that help's
        // window by the same key.
        connect(window, &HelpViewerWindow::otherHelpRequested, this,
                [this](const QString& fileSpec) { displayTopic(fileSpec.toStdString()); });
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpViewerWindow* HelpViewers::showAddress(std::string_view fileSpec) {
    const HelpAddress address = parseHelpAddress(fileSpec);
    HelpViewerWindow* shown = window(address.file);
    if (shown == nullptr) {
        return nullptr;
    }
    // Without a page in the address, a window already showing a page keeps it; only a window with
    // no page yet goes to the home page.
    if (!address.page.empty()) {
        shown->showPage(address.page, address.anchor);
    } else if (!shown->hasPage()) {
        shown->showHome();
    }
    return shown;
}

void HelpViewers::displayTopic(std::string_view fileSpec) {
    showAddress(fileSpec);
}

void HelpViewers::displayContents(std::string_view fileSpec) {
    if (HelpViewerWindow* shown = showAddress(fileSpec)) {
        shown->showTab(HelpViewerWindow::Tab::contents);
    }
}

void HelpViewers::displayIndex(std::string_view fileSpec, std::string_view keyword) {
    if (HelpViewerWindow* shown = showAddress(fileSpec)) {
        shown->lookUpKeyword(
            QString::fromUtf8(keyword.data(), static_cast<qsizetype>(keyword.size())));
    }
}

void HelpViewers::displaySearch(std::string_view fileSpec, std::string_view query) {
    if (HelpViewerWindow* shown = showAddress(fileSpec)) {
        shown->search(QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size())));
    }
}

void HelpViewers::displayContext(std::string_view fileSpec, std::uint32_t contextNumber) {
    const HelpAddress address = parseHelpAddress(fileSpec);
    HelpViewerWindow* shown = window(address.file);
    if (shown == nullptr) {
        return;
    }
    // The context number gives a file of the help, shown by its name with no anchor.
    if (const auto page = shown->help().contextPage(contextNumber)) {
        shown->showPage(shown->help().fileName(*page));
        return;
    }
    // An unknown number still leaves the window open, on its home page if it showed nothing, and
    // reports the file and the number.
    if (!shown->hasPage()) {
        shown->showHome();
    }
    m_prompts.showError(QStringLiteral("%1\nコンテキスト番号 %2 のトピックがありません。")
                            .arg(text::ui::fromPath(address.file))
                            .arg(contextNumber));
}

void HelpViewers::displayTextPopup(std::string_view fileSpec, std::int32_t stringId,
                                   ScreenPoint at) {
    const HelpAddress address = parseHelpAddress(fileSpec);
    QString text;
    try {
        // A pop-up opens no window: the help is read for it alone.
        const CompiledHelp help(address.file);
        text = popupTextOf(help, address.page, stringId);
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
        return;
    }
    // Closing deletes the previous pop-up, so at most one is shown at a time.
    if (m_popup) {
        m_popup->close();
    }
    m_popup = showPopup(text, QPoint(at.x, at.y));
}

void HelpViewers::closeAll() {
    // Deleting the pop-up and windows nulls their QPointers, and a window the user already closed
    // is a null pointer here, so deleting it does nothing.
    if (m_popup) {
        delete m_popup;
    }
    for (auto& [file, window] : m_windows) {
        delete window;
    }
    m_windows.clear();
}

std::vector<HelpViewerWindow*> HelpViewers::windows() const {
    std::vector<HelpViewerWindow*> open;
    for (const auto& [file, window] : m_windows) {
        if (window) {
            open.push_back(window);
        }
    }
    return open;
}

HelpViewerWindow* HelpViewers::windowOf(const fs::path& file) const {
    const auto found = m_windows.find(keyOf(file));
    return found == m_windows.end() ? nullptr : found->second.data();
}

bool desktopOpensCompiledHelp() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/vnd.ms-htmlhelp")});
    // False both when xdg-mime does not finish within five seconds and when it exits with an
    // error.
    if (!query.waitForFinished(5000) || query.exitCode() != 0) {
        return false;  // no xdg-utils: nothing else is known to open it
    }
    const QByteArray entry = query.readAllStandardOutput().trimmed();
    // An empty answer means no default is set; this program's own entry does not count as another
    // viewer.
    return !entry.isEmpty() && entry != kViewerDesktopEntry;
}

int runHelpViewer(std::string_view fileSpec) {
    if (fileSpec.empty()) {
        std::fputs("usage: corvinel --help-viewer FILE.chm [::/page.htm]\n", stderr);
        return 2;
    }
    // Declared before the viewers, so the viewers are destroyed first and close their windows
    // while the prompts and this parent still exist.
    QWidget messageParent;  // the message boxes' owner while no window is open
    core::ui::DialogPrompts prompts(messageParent);
    HelpViewers viewers(prompts);
    viewers.displayTopic(fileSpec);
    // No window means the help could not be opened; window() has already reported why through the
    // prompts.
    if (viewers.windows().empty()) {
        std::fprintf(stderr, "corvinel: %.*s cannot be shown\n", static_cast<int>(fileSpec.size()),
                     fileSpec.data());
        return 1;
    }
    return QApplication::exec();
}

}  // namespace corvinel::help::ui
