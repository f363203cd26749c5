#pragma once

#include <filesystem>
#include <string_view>

#include "text/stored_name.h"

namespace corvinel::text {

// StoredName's disk rules for a name held as bytes.

// Turns a stored Shift_JIS relative name ("sub\ページ.htm") into a path under
// folder; throws UnsafeNameError as StoredName::under does.
inline std::filesystem::path resolveStoredName(const std::filesystem::path& folder,
                                               std::string_view sjisName) {
    return StoredName(sjisName).under(folder);
}

inline bool isPlainStoredName(std::string_view sjisName) {
    return StoredName(sjisName).isPlain();
}

inline bool isSafeStoredName(std::string_view sjisName) {
    return StoredName(sjisName).isSafe();
}

}  // namespace corvinel::text
