#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "text/string_hash.h"
#include "translator/search_index.h"
#include "translator/zu_tree.h"

namespace corvinel::translator {

// The tab of the search page, beside the contents and keyword tabs: its
// span for the contents page and for the keyword page (Shift_JIS).
std::string_view searchTabOfMenu();
std::string_view searchTabOfKeywords();

// The full-text search of the web help, built while the pages are copied:
// each page's bytes, as the copy read them, are read into the index on a
// worker thread, in the order taken, so the index comes out the same on
// every run.
class SearchPages final {
  public:
    SearchPages();
    SearchPages(const SearchPages&) = delete;
    SearchPages& operator=(const SearchPages&) = delete;
    ~SearchPages();

    // A copied page: its name as the sitemap wrote it, and its bytes.
    void takePage(const std::string& local, std::string_view html);

    // Waits for the worker, then writes into the output folder the index of
    // every taken page that the two trees name (each once, in tree order,
    // contents first) as search_index.js, the search page search.htm and its
    // script search.js. A page's title is the first contents item's name
    // for it, else its own <title>.
    void write(const TZuTree& contentsRoot, const TZuTree& indexRoot,
               const std::filesystem::path& outputFolder);

    // Per page taken, by its name as noted, its number among the pages read.
    using TakenPages =
        std::unordered_map<std::string, std::uint32_t, text::StringHash, std::equal_to<>>;

  private:
    // Pages taken one after the other, in one buffer: an allocation per
    // page, freed on the other thread, cost more than copying the bytes.
    struct Batch {
        std::string bytes;
        std::vector<std::size_t> ends;  // per page, where it ends in bytes
    };

    void handOnBatch();
    void readPages();
    void readPage(std::string_view html);
    void finishReading();
    void stopWorker() noexcept;

    TakenPages m_taken;
    std::uint32_t m_takenCount = 0;
    Batch m_batch;  // taken, not yet handed on

    // Shared with the worker, under the mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_queue;
    std::size_t m_queuedBytes = 0;
    bool m_closed = false;
    std::exception_ptr m_failure;

    SearchIndex m_index;    // the worker's until it is joined
    std::jthread m_worker;  // last: it starts once the rest is made
};

}  // namespace corvinel::translator
