/*
 * Builds the help viewer window: a web view whose page loads the help's files through the help
 * scheme, beside tabs for the contents tree, the keyword index and full-text search. Every way of
 * showing a topic ends in showReference or showPage, which turn a reference into the address the
 * view loads. Links into another compiled help leave the window through otherHelpRequested. The
 * search index is built on a worker thread, started when the search tab first opens or a search
 * first runs, and a search waits for it only when it is needed. Each page the view reaches selects
 * its contents item through a file-to-item map built on first use.
 */
#include "help/ui/help_viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <functional>

#include "core/ui/dialog_with_help.h"
#include "help/help_address.h"
#include "help/ui/help_models.h"
#include "help/ui/help_scheme.h"
#include "markup/links.h"
#include "text/file_error.h"
#include "text/sjis.h"
#include "text/ui/qt_text.h"

namespace corvinel::help::ui {

namespace {

using core::ui::captionButton;
using core::ui::labelFor;
using core::ui::named;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The desktop's icon, else the style's.
QIcon themeIcon(const char* name, QStyle::StandardPixmap standard) {
    return QIcon::fromTheme(QString::fromLatin1(name),
                            QApplication::style()->standardIcon(standard));
}

// The comparison is exact, so callers pass a lowercased scheme.
bool isHelpLinkScheme(const QString& scheme) {
    return std::any_of(kHelpLinkSchemes.begin(), kHelpLinkSchemes.end(),
                       [&scheme](const char* name) { return scheme == QLatin1String(name); });
}

}  // namespace

// The pane's page: the help's own files load in it; a link to another
// compiled help goes to the window, any other link to the desktop's
// program for it (mail, the web), never into the help's pane.
class HelpPage final : public QWebEnginePage {
  public:
    HelpPage(QWebEngineProfile* profile, std::function<void(const QString&)> onHelpLink)
        : QWebEnginePage(profile), m_onHelpLink(std::move(onHelpLink)) {}

  protected:
    // Only the help scheme, about and data load in the pane. Help link schemes go to the callback
    // whatever caused the navigation. Other schemes open on the desktop only when the user clicked
    // a link; any other navigation to them is dropped.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String(kHelpScheme) || scheme == QLatin1String("about") ||
            scheme == QLatin1String("data")) {
            return true;
        }
        if (isHelpLinkScheme(scheme)) {
            m_onHelpLink(url.toString(QUrl::FullyDecoded));
        } else if (type == NavigationTypeLinkClicked) {
            QDesktopServices::openUrl(url);
        }
        return false;
    }

  private:
    std::function<void(const QString&)> m_onHelpLink;
};

namespace {

// "トピックの選択": the topics of a keyword that leads to more than one.
std::optional<std::size_t> chooseTopic(QWidget* parent, const IndexItem& item) {
    // Runs modally on the stack and returns the chosen index into item.topics, or none when
    // cancelled.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TopicChooser"));
    dialog.setWindowTitle(QStringLiteral("トピックの選択"));
    auto* topics = named(new QListWidget(&dialog), "ChosenTopics");
    for (const IndexTopic& topic : item.topics) {
        topics->addItem(fromUtf8(topic.name));
    }
    // The first topic is preselected, so Enter or the show button works without a choice being
    // made.
    topics->setCurrentRow(0);
    auto* show = captionButton("ShowTopic", QStringLiteral("表示(&D)"), &dialog);
    show->setDefault(true);
    auto* cancel = captionButton("Cancel", QStringLiteral("キャンセル"), &dialog);
    QObject::connect(show, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(topics, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(show);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        labelFor(*topics, QStringLiteral("表示するトピックを選んでください(&T):"), &dialog));
    layout->addWidget(topics);
    layout->addLayout(buttons);
    if (dialog.exec() != QDialog::Accepted || topics->currentRow() < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(topics->currentRow());
}

}  // namespace

HelpViewerWindow::HelpViewerWindow(std::shared_ptr<const CompiledHelp> help, QWidget* parent)
    : QMainWindow(parent), m_help(std::move(help)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(fromUtf8(m_help->title()));

    // Off the record: nothing of the help is kept on disk.
    m_profile = new QWebEngineProfile(this);
    (new HelpSchemeHandler(m_help, m_profile))->installIn(*m_profile);
    // The page is made on the window's own profile so its requests go through the handler
    // installed there; the callback sends help link schemes back to this window.
    m_page = new HelpPage(m_profile, [this](const QString& link) { followHelpLink(link); });
    m_view = named(new QWebEngineView(this), "HelpPage");
    m_view->setAccessibleName(QStringLiteral("トピック"));
    m_view->setPage(m_page);
    // Every address the view reaches, by any route, selects its item in the contents tree.
    connect(m_view, &QWebEngineView::urlChanged, this, &HelpViewerWindow::selectContentsOf);

    m_tabs = named(new QTabWidget(this), "HelpNavigation");
    m_tabs->setAccessibleName(QStringLiteral("ナビゲーション"));
    m_tabs->addTab(contentsTab(), QStringLiteral("目次(&C)"));
    m_tabs->addTab(indexTab(), QStringLiteral("キーワード(&N)"));
    m_tabs->addTab(searchTab(), QStringLiteral("検索(&S)"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // Opening the third tab, search, starts building the index in the background ahead of the
        // first search.
        if (tab == 2) {
            startIndexing();
        }
    });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 620});
    setCentralWidget(splitter);
    createToolBar();
    resize(900, 640);
}

HelpViewerWindow::~HelpViewerWindow() {
    // The page before its profile, which the window's children delete after.
    delete m_page;
}

void HelpViewerWindow::createToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("ツールバー"));
    bar->setObjectName(QStringLiteral("HelpToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The view's own back and forward actions are reused, so they enable and disable with its
    // history; only their text, icon and shortcut change.
    QAction* back = m_view->pageAction(QWebEnginePage::Back);
    back->setText(QStringLiteral("戻る"));
    back->setIcon(themeIcon("go-previous", QStyle::SP_ArrowBack));
    back->setShortcut(QKeySequence::Back);
    QAction* forward = m_view->pageAction(QWebEnginePage::Forward);
    forward->setText(QStringLiteral("進む"));
    forward->setIcon(themeIcon("go-next", QStyle::SP_ArrowForward));
    forward->setShortcut(QKeySequence::Forward);
    auto* home =
        new QAction(themeIcon("go-home", QStyle::SP_DirHomeIcon), QStringLiteral("ホーム"), this);
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    connect(home, &QAction::triggered, this, &HelpViewerWindow::showHome);
    // The tooltip shows the shortcut in the platform's own notation.
    for (QAction* action : {back, forward, home}) {
        action->setToolTip(action->text() + QStringLiteral(" (") +
                           action->shortcut().toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
        bar->addAction(action);
    }
}

QWidget* HelpViewerWindow::contentsTab() {
    // The models read the help's contents and index directly, without copying; m_help keeps the
    // help alive for as long as the window.
    m_contentsModel = new ContentsModel(m_help->contents(), this);
    m_contents = named(new QTreeView, "HelpContents");
    m_contents->setAccessibleName(QStringLiteral("目次"));
    m_contents->setHeaderHidden(true);
    m_contents->setUniformRowHeights(true);
    m_contents->setModel(m_contentsModel);
    // Both clicked and activated show the item, so a click followed by Enter asks twice; showPage
    // drops the repeat.
    connect(m_contents, &QTreeView::clicked, this, &HelpViewerWindow::showContentsItem);
    connect(m_contents, &QTreeView::activated, this, &HelpViewerWindow::showContentsItem);
    return m_contents;
}

QWidget* HelpViewerWindow::indexTab() {
    auto* page = new QWidget;
    m_keyword = named(new QLineEdit(page), "IndexKeyword");
    m_indexModel = new IndexModel(m_help->index(), this);
    m_keywords = named(new QListView(page), "HelpIndex");
    m_keywords->setAccessibleName(QStringLiteral("キーワード一覧"));
    m_keywords->setUniformItemSizes(true);
    m_keywords->setModel(m_indexModel);
    auto* show = captionButton("ShowKeyword", QStringLiteral("表示(&D)"), page);
    connect(m_keyword, &QLineEdit::textEdited, this, &HelpViewerWindow::selectKeyword);
    // The filter forwards arrow and page keys from the field to the list.
    m_keyword->installEventFilter(this);
    connect(m_keyword, &QLineEdit::returnPressed, this, &HelpViewerWindow::showIndexItem);
    connect(m_keywords, &QListView::activated, this, &HelpViewerWindow::showIndexItem);
    connect(show, &QPushButton::clicked, this, &HelpViewerWindow::showIndexItem);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        labelFor(*m_keyword, QStringLiteral("キーワードを入力してください(&W):"), page));
    layout->addWidget(m_keyword);
    layout->addWidget(m_keywords, 1);
    layout->addWidget(show, 0, Qt::AlignRight);
    return page;
}

QWidget* HelpViewerWindow::searchTab() {
    auto* page = new QWidget;
    m_query = named(new QLineEdit(page), "SearchQuery");
    auto* start = captionButton("StartSearch", QStringLiteral("検索開始(&L)"), page);
    m_hitCount = named(new QLabel(page), "SearchHitCount");
    m_hits = named(new QListWidget(page), "SearchResults");
    auto* show = captionButton("ShowSearchHit", QStringLiteral("表示(&D)"), page);
    connect(start, &QPushButton::clicked, this, [this] { search(m_query->text()); });
    connect(m_query, &QLineEdit::returnPressed, this, [this] { search(m_query->text()); });
    connect(m_hits, &QListWidget::itemActivated, this, &HelpViewerWindow::showSearchHit);
    connect(show, &QPushButton::clicked, this, &HelpViewerWindow::showSearchHit);
    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(m_query, 1);
    queryRow->addWidget(start);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        labelFor(*m_query, QStringLiteral("検索する語句を入力してください(&W):"), page));
    layout->addLayout(queryRow);
    layout->addWidget(
        labelFor(*m_hits, QStringLiteral("表示するトピックを選択してください(&T):"), page));
    layout->addWidget(m_hits, 1);
    layout->addWidget(m_hitCount);
    layout->addWidget(show, 0, Qt::AlignRight);
    return page;
}

// The arrow and page keys in the keyword field move through the list below
// it, so the keyboard need not leave the field.
bool HelpViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    // The list receives the same event, so its current row moves as if it had focus; returning
    // true keeps the field from handling the key too.
    if (watched == m_keyword && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                QApplication::sendEvent(m_keywords, event);
                return true;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpViewerWindow::showPage(std::string_view path, std::string_view anchor) {
    // The path is tried as given, then percent-decoded, so "a%20b.htm" finds "a b.htm"; a file
    // still not found loads under the path as given, and the handler answers with its notice page.
    std::optional<std::size_t> file = m_help->findFile(path);
    if (!file) {
        file = m_help->findFile(markup::decodePercent(path));
    }
    m_hasPage = true;
    // A file that is found is addressed by the help's own spelling of its name.
    const QUrl url = helpFileUrl(file ? std::string_view(m_help->fileName(*file)) : path, anchor);
    // A click and then Enter on one contents item ask twice: one step back still leaves it.
    if (url != m_view->url()) {
        m_view->setUrl(url);
    }
}

void HelpViewerWindow::showHome() {
    // When the help has no home page, a short message fills the view.
    if (const auto home = m_help->homePage()) {
        showPage(m_help->fileName(*home));
    } else {
        m_hasPage = true;
        m_view->setHtml(QStringLiteral("<p>このヘルプには表示できるページがありません。</p>"));
    }
}

void HelpViewerWindow::showReference(std::string_view reference) {
    // A "::" marks a file-and-page address. A relative help file is resolved from this help's
    // folder, and only a different file name leaves the window.
    if (reference.find("::") != std::string_view::npos) {
        const HelpAddress address = parseHelpAddress(reference);
        const std::filesystem::path file =
            address.file.is_absolute() ? address.file : m_help->file().parent_path() / address.file;
        if (!text::equalsIgnoreCase(file.filename().string(), m_help->file().filename().string())) {
            // The address is rebuilt as "file::/page#anchor" for whoever opens the other help.
            std::string fileSpec = file.string() + "::/" + address.page;
            if (!address.anchor.empty()) {
                fileSpec += "#" + address.anchor;
            }
            emit otherHelpRequested(QString::fromStdString(fileSpec));
            return;
        }
        showPage(address.page, address.anchor);
        return;
    }
    // Without "::", the reference is a page of this help with an optional anchor.
    const PageReference parts = splitPageReference(reference);
    showPage(parts.page, parts.anchor);
}

void HelpViewerWindow::showTab(Tab tab) {
    // The tab indices follow the order in which the constructor adds the tabs.
    switch (tab) {
        case Tab::contents:
            m_tabs->setCurrentIndex(0);
            m_contents->setFocus();
            break;
        case Tab::index:
            m_tabs->setCurrentIndex(1);
            m_keyword->setFocus();
            break;
        case Tab::search:
            m_tabs->setCurrentIndex(2);
            m_query->setFocus();
            break;
    }
}

void HelpViewerWindow::lookUpKeyword(const QString& keyword) {
    showTab(Tab::index);
    m_keyword->setText(keyword);
    selectKeyword(keyword);
}

void HelpViewerWindow::selectKeyword(const QString& typed) {
    // Typing selects the row that find returns for the typed text and scrolls it to the top
    // without showing its topic; text with no match leaves the selection as it was.
    if (const auto row = m_help->index().find(typed.toStdString())) {
        const QModelIndex index = m_indexModel->index(static_cast<int>(*row));
        m_keywords->setCurrentIndex(index);
        m_keywords->scrollTo(index, QAbstractItemView::PositionAtTop);
    }
}

void HelpViewerWindow::search(const QString& query) {
    showTab(Tab::search);
    m_query->setText(query);
    m_hits->clear();
    m_hitCount->clear();
    // A blank query clears the results and never starts waiting for the index.
    if (query.trimmed().isEmpty()) {
        return;
    }
    // This may block until the worker finishes the index; see pageSearch.
    const std::vector<SearchHit> hits = pageSearch().find(query.toStdString());
    for (const SearchHit& hit : hits) {
        auto* item = new QListWidgetItem(fromUtf8(hit.title), m_hits);
        // The file number travels in the item's data, so showSearchHit needs no lookup by title.
        item->setData(Qt::UserRole, static_cast<qulonglong>(hit.file));
    }
    m_hitCount->setText(QStringLiteral("%1 件のトピックが見つかりました").arg(hits.size()));
    if (!hits.empty()) {
        m_hits->setCurrentRow(0);
    }
}

void HelpViewerWindow::startIndexing() {
    // Starts only once: not after the index has been taken, and not while a future is still
    // pending.
    if (m_search || m_indexed.valid()) {
        return;
    }
    std::promise<PageSearch> promise;
    m_indexed = promise.get_future();
    // The worker holds its own reference to the help and gets the jthread's stop token, so
    // destroying the thread asks the build to stop and then joins it.
    m_indexer =
        std::jthread([help = m_help, promise = std::move(promise)](std::stop_token stop) mutable {
            try {
                promise.set_value(PageSearch(*help, stop));
            } catch (...) {
                // Any failure is carried through the promise and rethrown by get in pageSearch.
                promise.set_exception(std::current_exception());
            }
        });
}

const PageSearch& HelpViewerWindow::pageSearch() {
    if (!m_search) {
        startIndexing();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // get blocks the GUI thread under a wait cursor until the index is done; a future can
            // be read only once, so m_search keeps the result.
            m_search.emplace(m_indexed.get());
        } catch (const text::FileError&) {
            m_search.emplace();  // the file went away: nothing is found
        }
        QApplication::restoreOverrideCursor();
    }
    return *m_search;
}

void HelpViewerWindow::showContentsItem(const QModelIndex& index) {
    const std::size_t item = ContentsModel::itemOf(index);
    if (item == kNoItem) {
        return;
    }
    // An item with no local reference does nothing when clicked.
    const std::string& local = m_help->contents().items()[item].local;
    if (!local.empty()) {
        showReference(local);
    }
}

void HelpViewerWindow::showIndexItem() {
    const QModelIndex current = m_keywords->currentIndex();
    if (!current.isValid()) {
        return;
    }
    const IndexItem& item = m_help->index().items()[static_cast<std::size_t>(current.row())];
    // A see-also keyword leads to that keyword in the list instead of to a topic.
    if (!item.seeAlso.empty()) {
        lookUpKeyword(fromUtf8(item.seeAlso));
        return;
    }
    // A single topic is shown at once, several open the chooser, and none does nothing.
    if (item.topics.size() == 1) {
        showReference(item.topics.front().local);
    } else if (item.topics.size() > 1) {
        if (const auto chosen = chooseTopic(this, item)) {
            showReference(item.topics[*chosen].local);
        }
    }
}

void HelpViewerWindow::showSearchHit() {
    const QListWidgetItem* hit = m_hits->currentItem();
    if (hit == nullptr) {
        return;
    }
    showPage(m_help->fileName(static_cast<std::size_t>(hit->data(Qt::UserRole).toULongLong())));
    // The words searched for stand out on the page found.
    const QString words = m_query->text().trimmed();
    // A single-shot connection highlights the query's first blank-separated word once the next
    // load finishes, then disconnects itself.
    connect(
        m_view, &QWebEngineView::loadFinished, this,
        [this, words](bool) { m_page->findText(words.section(QLatin1Char(' '), 0, 0)); },
        Qt::SingleShotConnection);
}

void HelpViewerWindow::followHelpLink(const QString& fileSpec) {
    showReference(fileSpec.toStdString());
}

void HelpViewerWindow::selectContentsOf(const QUrl& url) {
    const std::optional<std::string> path = helpFilePath(url);
    // Addresses outside the help scheme, such as a page set with setHtml, select nothing.
    const std::optional<std::size_t> file = path ? m_help->findFile(*path) : std::nullopt;
    if (!file) {
        return;
    }
    // The map is built on first use from every contents item whose reference names a file of the
    // help; emplace keeps the first item for each file, so a page listed twice selects its
    // earliest entry.
    if (!m_itemOfFile) {
        m_itemOfFile.emplace();
        const auto& items = m_help->contents().items();
        for (std::size_t item = 0; item < items.size(); ++item) {
            if (const auto page = m_help->findFile(splitPageReference(items[item].local).page)) {
                m_itemOfFile->emplace(*page, item);
            }
        }
    }
    const auto found = m_itemOfFile->find(*file);
    if (found != m_itemOfFile->end()) {
        const QModelIndex index = m_contentsModel->indexOfItem(found->second);
        // Moving the selection does not reload the page, because showContentsItem is tied only to
        // clicks and activation.
        m_contents->setCurrentIndex(index);
        m_contents->scrollTo(index);
    }
}

}  // namespace corvinel::help::ui
