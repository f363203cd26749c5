#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

namespace corvinel::translator {

// Copies the pages that sitemap items name from the source folder into the
// output's "html" folder under the same relative name.
class PageCopies {
  public:
    PageCopies(std::filesystem::path sourceFolder, std::filesystem::path htmlFolder)
        : m_sourceFolder(std::move(sourceFolder)), m_htmlFolder(std::move(htmlFolder)) {}

    // Replaces an existing copy. A failed copy (missing page, missing
    // subfolder below "html") is ignored, and a name that would reach outside
    // either folder is never copied. A page copied once in this run is not
    // copied again: the copy would be the same.
    void copy(std::string_view local);

  private:
    std::filesystem::path m_sourceFolder;
    std::filesystem::path m_htmlFolder;
    std::unordered_set<std::string> m_copied;  // relative names on disk
};

}  // namespace corvinel::translator
