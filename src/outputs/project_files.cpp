#include "outputs/project_files.h"

#include <algorithm>

#include "text/sjis.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

fs::path outputStem(const OutputProject& project) {
    return fs::path(text::sjisToUtf8(project.name));
}

std::string pathText(const fs::path& path) {
    const std::string utf8 = path.string();
    return text::utf8ToSjis(utf8).value_or(utf8);
}

std::string lowerExtension(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : text::toLowerAscii(name.substr(dot));
}

std::vector<fs::directory_entry> sortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    return entries;
}

std::vector<std::string> sortedFileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : sortedEntries(folder)) {
        std::error_code error;
        if (!entry.is_directory(error)) {
            names.push_back(pathText(entry.path().filename()));
        }
    }
    return names;
}

}  // namespace corvinel::outputs
