#include "text/folder_copy.h"

namespace corvinel::text {

namespace fs = std::filesystem;

bool isSameFolder(const fs::path& a, const fs::path& b) noexcept {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

bool copyFileReplacing(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    return !error;
}

bool copyFolder(const fs::path& source, const fs::path& target, const fs::path& skip) {
    std::error_code walkError;
    fs::create_directories(target, walkError);
    if (walkError) {
        return false;
    }
    fs::directory_iterator entries(source, walkError);
    if (walkError) {
        return false;
    }
    bool complete = true;
    for (; entries != fs::directory_iterator(); entries.increment(walkError)) {
        const fs::directory_entry& entry = *entries;
        const fs::path to = target / entry.path().filename();
        std::error_code error;
        if (entry.is_symlink(error)) {
            fs::remove(to, error);
            fs::copy_symlink(entry.path(), to, error);
            complete = complete && !error;
        } else if (entry.is_directory(error)) {
            if (skip.empty() || !isSameFolder(entry.path(), skip)) {
                complete = copyFolder(entry.path(), to, skip) && complete;
            }
        } else {
            complete = copyFileReplacing(entry.path(), to) && complete;
        }
    }
    return complete && !walkError;
}

}  // namespace corvinel::text
