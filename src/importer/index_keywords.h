#pragma once

#include <vector>

#include "importer/planned_help.h"
#include "markup/sitemap.h"

namespace corvinel::importer {

// The keywords of an index: each entry's keyword (its first Name) goes to
// every page it leads to, in the order met; an entry that lists exactly a
// header and its children, titled by their own keywords, is the header's
// keyword instead, as this program writes a header's.
void assignIndexKeywords(PlannedHelp& help, const std::vector<markup::SitemapEntry>& index,
                         const PageResolver& pageOf);

}  // namespace corvinel::importer
