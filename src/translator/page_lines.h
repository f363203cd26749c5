#pragma once

#include <string>
#include <string_view>

#include "text/lines.h"
#include "translator/zu_tree.h"

namespace corvinel::translator {

// The name with <, > and " written as character references, so a name can
// neither open a tag nor end the attribute that holds it. & is left alone:
// sitemaps carry their names with references already in place.
std::string escapeName(std::string_view sjis);

// The address of an item's page: Local with "\" turned into "/" (trail bytes
// of double-byte characters left alone), escaped as a name.
std::string pageAddress(std::string_view local);

// The menu lines and the expand-script lines of the contents tree.
void writeMenu(const TZuTree& root, text::Lines& menuLines, text::Lines& scriptLines);
void writeMenuLevel(const TZuTree& item, text::Lines& menuLines, text::Lines& scriptLines);

// The line of an item with children; its expand-script line goes to
// scriptLines. expanded and collapsed are the open/close pictures.
std::string menuBranchLine(const TZuTree& item, text::Lines& scriptLines, std::string_view expanded,
                           std::string_view collapsed);
std::string menuLeafLine(const TZuTree& item, std::string_view connector);

// One line per item below the node, depth first, all on one level.
void writeKeywords(const TZuTree& node, text::Lines& keywordLines);

}  // namespace corvinel::translator
