#include "pages/page_name.h"

#include "text/stored_name.h"

namespace corvinel::pages {

std::string pageNameOf(std::string_view fileName) {
    // Only the last extension changes: "a.b.db" gives "a.b.htm".
    return text::StoredName(fileName).withExtension(".htm").bytes();
}

}  // namespace corvinel::pages
