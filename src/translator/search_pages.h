#pragma once

#include <filesystem>

#include "text/contained_path.h"
#include "translator/zu_tree.h"

namespace corvinel::translator {

// The tab of the search page, beside the contents and keyword tabs: its
// span for the contents page and for the keyword page (Shift_JIS).
std::string_view searchTabOfMenu();
std::string_view searchTabOfKeywords();

// Writes the full-text search into the output folder: the index of every
// page that the two trees name (each once, in tree order, contents first),
// search_index.js, the search page search.htm and its script search.js.
// A page is read from the source folder, as it was copied; one that could
// not be copied is left out. A page's title is the first contents item's
// name for it, else its own <title>.
void writeSearchPages(const TZuTree& contentsRoot, const TZuTree& indexRoot,
                      const text::ContainingFolder& sourceFolder,
                      const std::filesystem::path& outputFolder);

}  // namespace corvinel::translator
