#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "importer/help_source.h"

namespace corvinel::importer {

// Reads an HTML Help Workshop project: [OPTIONS], [FILES], [ALIAS] and [MAP]
// with the files they "#include". Its files are what it lists (the [FILES],
// the contents and index with the pages they lead to, the aliased pages and
// the default topic) and what those pages link to, page after page: never
// the other files of its folder, such as a build's own output. A file that
// resolves outside the project's folder is left out with a note.
// Throws text::FileError naming the file that cannot be read, and the
// project file when it is no Workshop project or lists nothing.
SourceHelp openWorkshopProject(const std::filesystem::path& projectFile);

// Only the context IDs of a Workshop project: [ALIAS] and [MAP] with the
// files they "#include". Throws text::FileError.
struct ContextIds {
    std::vector<ContextAlias> aliases;
    std::vector<ContextNumber> numbers;
};
ContextIds readContextIds(const std::filesystem::path& projectFile);

// The ID and number of a "#define ID NUMBER" line, as [MAP] and header
// files write them; none for any other line.
std::optional<ContextNumber> contextDefinition(std::string_view line);

}  // namespace corvinel::importer
