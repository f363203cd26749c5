#include "translator/page_copies.h"

#include "text/stored_path.h"

namespace corvinel::translator {

void PageCopies::copy(std::string_view local) {
    if (!text::isSafeStoredName(local)) {
        return;
    }
    auto target = text::resolveStoredName(m_htmlFolder, local);
    if (m_copied.contains(target)) {
        return;
    }
    std::error_code ignored;
    std::filesystem::copy_file(text::resolveStoredName(m_sourceFolder, local), target,
                               std::filesystem::copy_options::overwrite_existing, ignored);
    m_copied.insert(std::move(target));
}

}  // namespace corvinel::translator
