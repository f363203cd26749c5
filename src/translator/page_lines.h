#pragma once

#include <string_view>

#include "translator/page_output.h"
#include "translator/zu_tree.h"

namespace corvinel::translator {

// The name with <, > and " written as character references, so a name can
// neither open a tag nor end the attribute that holds it. & is left alone:
// sitemaps carry their names with references already in place.
void writeEscapedName(PageOutput& out, std::string_view sjis);

// The address of an item's page: Local with "\" turned into "/" (trail bytes
// of double-byte characters left alone), escaped as a name.
void writePageAddress(PageOutput& out, std::string_view local);

// The expand-script lines of the contents tree: one per item with children,
// in menu order. They come first in the page, so they are a walk of their own.
void writeMenuScript(const TZuTree& root, PageOutput& out);

// The menu lines of the contents tree.
void writeMenuItems(const TZuTree& root, PageOutput& out);

// One line per item below the node, depth first, all on one level.
void writeKeywords(const TZuTree& node, PageOutput& out);

}  // namespace corvinel::translator
