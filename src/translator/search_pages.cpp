#include "translator/search_pages.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "markup/character_references.h"
#include "text/sjis.h"
#include "translator/page_template.h"

namespace corvinel::translator {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHtmlPrefix = "html\\";

// Pages waiting for the worker, in bytes: the copying waits beyond this
// rather than hold a large project's pages in memory.
constexpr std::size_t kMaxQueuedBytes = std::size_t{32} << 20;

// Pages are handed on in batches: waking the worker for each page cost more
// than reading it.
constexpr std::size_t kBatchBytes = std::size_t{256} << 10;

// Sitemap text (Shift_JIS, references as written) as the browser reads it.
std::string browserText(std::string_view sjis) {
    return text::sjisToUtf8(markup::decodeCharacterReferences(sjis));
}

// The pages that the trees name (each once, in tree order) and were taken,
// as the index lists them.
class PageLister {
  public:
    struct Page {
        std::uint32_t read;
        std::string address;
        std::string title;  // empty: the page's own
    };

    explicit PageLister(const SearchPages::TakenPages& taken)
        : m_taken(taken), m_listed(taken.size()) {}

    void addTree(const TZuTree& node, bool titled) {
        for (const auto& child : node.Children) {
            addPage(*child, titled);
            addTree(*child, titled);
        }
    }

    std::vector<Page> take() { return std::move(m_pages); }

  private:
    void addPage(const TZuTree& item, bool titled) {
        const std::string_view local = item.Local;
        if (!local.starts_with(kHtmlPrefix)) {
            return;
        }
        // A page not taken was not copied: missing, refused or not a file.
        const auto read = m_taken.find(local.substr(kHtmlPrefix.size()));
        if (read == m_taken.end() || m_listed[read->second]) {
            return;
        }
        m_listed[read->second] = true;
        std::string address = browserText(local);
        std::replace(address.begin(), address.end(), '\\', '/');  // UTF-8 now: no trail bytes
        m_pages.push_back(
            {read->second, std::move(address), titled ? browserText(item.Name) : std::string()});
    }

    const SearchPages::TakenPages& m_taken;
    std::vector<bool> m_listed;  // per page taken
    std::vector<Page> m_pages;
};

void writeBytes(const fs::path& file, std::string_view bytes) {
    PageFile page(file);
    page.write(bytes);
    page.close();
}

// The search page's style rules are the menu page's, taken from its template
// so that they stand in one place.
std::string searchPage() {
    const std::string menu = loadTemplate("HTMLITEM");
    std::string page = loadTemplate("HTMLSEARCH");
    constexpr std::string_view kMarker = "<!--%MenuStyles%-->\r\n";
    const std::size_t rules = menu.find(".back {");
    const std::size_t rulesEnd = menu.find("-->", rules);
    const std::size_t marker = page.find(kMarker);
    if (rules == std::string::npos || rulesEnd == std::string::npos ||
        marker == std::string::npos) {
        throw std::logic_error("the search page's template does not fit the menu's");
    }
    page.replace(marker, kMarker.size(), menu, rules, rulesEnd - rules);
    return page;
}

}  // namespace

std::string_view searchTabOfMenu() {
    static const std::string tab =
        text::sjisLiteral("<span class=\"mokuji2\"><a href=\"search.htm\">検索</a></span>");
    return tab;
}

std::string_view searchTabOfKeywords() {
    // The keyword page draws its other tabs with the first class.
    static const std::string tab =
        text::sjisLiteral("<span class=\"mokuji1\"><a href=\"search.htm\">検索</a></span>");
    return tab;
}

SearchPages::SearchPages() : m_worker([this] { readPages(); }) {}

SearchPages::~SearchPages() {
    stopWorker();  // the pages not handed on yet are of no use now
}

void SearchPages::takePage(const std::string& local, std::string_view html) {
    if (!m_taken.emplace(local, m_takenCount).second) {
        return;  // the copies take each name once
    }
    ++m_takenCount;
    m_batch.bytes.append(html);
    m_batch.ends.push_back(m_batch.bytes.size());
    if (m_batch.bytes.size() >= kBatchBytes) {
        handOnBatch();
    }
}

void SearchPages::handOnBatch() {
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queuedBytes < kMaxQueuedBytes; });
        m_queuedBytes += m_batch.bytes.size();
        m_queue.push_back(std::move(m_batch));
    }
    m_changed.notify_all();
    m_batch = {};
    m_batch.bytes.reserve(2 * kBatchBytes);
}

void SearchPages::readPages() {
    for (;;) {
        std::deque<Batch> batches;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_closed; });
            if (m_queue.empty()) {
                return;
            }
            batches.swap(m_queue);
            m_queuedBytes = 0;
        }
        m_changed.notify_all();
        for (const Batch& batch : batches) {
            std::size_t start = 0;
            for (const std::size_t end : batch.ends) {
                readPage(std::string_view(batch.bytes).substr(start, end - start));
                start = end;
            }
        }
    }
}

void SearchPages::readPage(std::string_view html) {
    try {
        m_index.readPage(html);
    } catch (...) {
        // Reported when the index is written; the copying goes on.
        const std::lock_guard lock(m_mutex);
        if (!m_failure) {
            m_failure = std::current_exception();
        }
    }
}

void SearchPages::finishReading() {
    if (!m_batch.ends.empty()) {
        handOnBatch();
    }
    stopWorker();
}

void SearchPages::stopWorker() noexcept {
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void SearchPages::write(const TZuTree& contentsRoot, const TZuTree& indexRoot,
                        const fs::path& outputFolder) {
    // Listed while the worker may still be reading.
    PageLister lister(m_taken);
    lister.addTree(contentsRoot, true);
    lister.addTree(indexRoot, false);
    finishReading();
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
    for (PageLister::Page& page : lister.take()) {
        m_index.listPage(page.read, std::move(page.address), std::move(page.title));
    }
    PageFile script(outputFolder / "search_index.js");
    m_index.write(script);
    script.close();
    writeBytes(outputFolder / "search.htm", searchPage());
    writeBytes(outputFolder / "search.js", loadTemplate("SEARCHSCRIPT"));
}

}  // namespace corvinel::translator
