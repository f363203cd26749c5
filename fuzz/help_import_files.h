#pragma once
// The import end to end on fuzzed sources: a new project made in scratch
// memory and removed again, every failure a FileError.
#include <filesystem>

#include "fuzz_files.h"
#include "importer/help_import.h"
#include "text/file_error.h"

namespace corvinel::fuzz {

inline void importAndRemove(const std::filesystem::path& source,
                            const std::filesystem::path& projectFolder) {
    importer::ImportRequest request;
    request.source = source;
    request.projectFolder = projectFolder;
    request.themeLibrary = CORVINEL_THEMES;
    try {
        const auto result = importer::importHelp(request);
        require(std::filesystem::is_regular_file(result.projectFile));
    } catch (const text::FileError&) {
        require(!std::filesystem::exists(projectFolder));
    }
    std::filesystem::remove_all(projectFolder);
}

}  // namespace corvinel::fuzz
