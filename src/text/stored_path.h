#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvinel::text {

// A stored name that would reach outside its folder.
class UnsafeNameError : public std::runtime_error {
  public:
    explicit UnsafeNameError(const std::string& message) : std::runtime_error(message) {}
};

// Turns a stored Shift_JIS relative name ("sub\ページ.htm") into a path under
// folder: decoded to UTF-8, "\" and "/" both separate. An empty, absolute or
// drive-letter name, or one with a ".." segment, throws UnsafeNameError.
std::filesystem::path resolveStoredName(const std::filesystem::path& folder,
                                        std::string_view sjisName);

// Whether the name is one file name in the folder itself: safe, no
// separators, no "." segments.
bool isPlainStoredName(std::string_view sjisName);

// Whether resolveStoredName accepts the name.
bool isSafeStoredName(std::string_view sjisName);

}  // namespace corvinel::text
