#pragma once

#include <QMainWindow>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "help/compiled_help.h"
#include "help/page_search.h"

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QTabWidget;
class QTreeView;
class QWebEngineProfile;
class QWebEngineView;

namespace corvinel::help::ui {

class ContentsModel;
class HelpPage;
class IndexModel;

// The window that shows one compiled help: its contents, index and
// full-text search beside the page, with back, forward and home.
class HelpViewerWindow final : public QMainWindow {
    Q_OBJECT

  public:
    enum class Tab { contents, index, search };

    explicit HelpViewerWindow(std::shared_ptr<const CompiledHelp> help, QWidget* parent = nullptr);
    ~HelpViewerWindow() override;

    const CompiledHelp& help() const noexcept { return *m_help; }
    QWebEngineView& pageView() const noexcept { return *m_view; }

    // Shows a file of the help (a path from its top) at an anchor; a path
    // the help lacks shows a page that says so.
    void showPage(std::string_view path, std::string_view anchor = {});
    void showHome();
    // Shows the page of an address inside this help ("page.htm#anchor",
    // relative to the help's top, "ms-its:" and the file allowed).
    void showReference(std::string_view reference);
    bool hasPage() const noexcept { return m_hasPage; }

    void showTab(Tab tab);
    // The index with the keyword typed into its field: the keyword it leads
    // to is selected.
    void lookUpKeyword(const QString& keyword);
    // The search with the query run and the pages found listed.
    void search(const QString& query);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // A link to another compiled help ("ms-its:other.chm::/page.htm"),
    // with the help's path made absolute.
    void otherHelpRequested(const QString& fileSpec);

  private:
    QWidget* contentsTab();
    QWidget* indexTab();
    QWidget* searchTab();
    void createToolBar();
    // The search's index, made on a thread of its own from when the search
    // tab is first shown, so it is mostly ready when a query comes.
    void startIndexing();
    const PageSearch& pageSearch();

    void selectKeyword(const QString& typed);
    void showContentsItem(const QModelIndex& index);
    void showIndexItem();
    void showSearchHit();
    void followHelpLink(const QString& fileSpec);
    void selectContentsOf(const QUrl& url);

    std::shared_ptr<const CompiledHelp> m_help;
    std::future<PageSearch> m_indexed;
    std::optional<PageSearch> m_search;
    std::jthread m_indexer;  // last: stopped and joined first
    // The first contents item of each page, made when a page first shows.
    std::optional<std::unordered_map<std::size_t, std::size_t>> m_itemOfFile;
    bool m_hasPage = false;

    QWebEngineProfile* m_profile = nullptr;
    HelpPage* m_page = nullptr;
    QWebEngineView* m_view = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTreeView* m_contents = nullptr;
    ContentsModel* m_contentsModel = nullptr;
    QLineEdit* m_keyword = nullptr;
    QListView* m_keywords = nullptr;
    IndexModel* m_indexModel = nullptr;
    QLineEdit* m_query = nullptr;
    QListWidget* m_hits = nullptr;
    QLabel* m_hitCount = nullptr;
};

}  // namespace corvinel::help::ui
