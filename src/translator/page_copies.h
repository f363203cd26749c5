#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "text/contained_path.h"

namespace corvinel::translator {

// Copies the pages that sitemap items name from the source folder into the
// output's "html" folder under the same relative name.
class PageCopies {
  public:
    PageCopies(std::filesystem::path sourceFolder, std::filesystem::path htmlFolder)
        : m_sourceFolder(std::move(sourceFolder)), m_htmlFolder(std::move(htmlFolder)) {}

    // Hands each page copied from now on, read whole, to the receiver with
    // its name as noted: what reads the pages again then costs no second
    // reading of the files. The bytes last until the next page is copied.
    using PageReceiver = std::function<void(const std::string& local, std::string_view bytes)>;
    void handPagesTo(PageReceiver receiver) { m_receiver = std::move(receiver); }

    // Notes the page to be copied. A name that would reach outside either
    // folder is never copied; a name noted once in this run is copied once:
    // a second copy would be the same.
    void add(std::string_view local);

    // Copies the pages noted since the last call, replacing existing copies
    // (a link found there is replaced, never written through). A failed
    // copy (missing page, missing subfolder below "html") is ignored; a page
    // that leads outside the source folder through a link is not copied and
    // its refusal returned. Copying them in one run keeps the kernel's
    // copying from pushing the sitemap out of the caches between items.
    [[nodiscard]] std::vector<text::FileError> copyAdded();

  private:
    text::ContainingFolder m_sourceFolder;
    std::filesystem::path m_htmlFolder;
    std::unordered_set<std::string> m_added;  // as the sitemaps write them
    struct ToCopy {
        std::string local;
        std::filesystem::path relative;
    };
    std::vector<ToCopy> m_toCopy;
    PageReceiver m_receiver;
    std::string m_pageBytes;  // the page handed on, its buffer kept for the next
};

}  // namespace corvinel::translator
