#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/file_error.h"

namespace corvinel::text {

// A stored name that would reach outside its folder: file() is the name;
// where it was read from a file, that file and line instead.
class UnsafeNameError : public FileError {
  public:
    UnsafeNameError(std::filesystem::path name, std::string reason)
        : FileError(RefusedName{}, std::move(name), std::move(reason)) {}
    UnsafeNameError(std::filesystem::path file, std::string reason, std::size_t line)
        : FileError(std::move(file), std::move(reason), line) {}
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
