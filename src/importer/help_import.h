#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvinel::importer {

// Something of the help that the project could not take as it was.
// Texts are Shift_JIS.
struct ImportNote {
    std::string file;  // the help's file it concerns; empty for the help as a whole
    std::string text;
};

// The one line an Output pane or a console shows for a note.
std::string formatNote(const ImportNote& note);

// Called before each page and file; returns false to cancel the import.
using ImportProgress = std::function<bool(std::size_t done, std::size_t total)>;

struct ImportRequest {
    std::filesystem::path source;         // an .hhp or a .chm
    std::filesystem::path projectFolder;  // made by the import: must be missing or empty
    std::filesystem::path themeLibrary;   // the program's themes; the project gets "Default"
    ImportProgress progress = {};
};

struct ImportResult {
    std::filesystem::path projectFile;
    std::vector<ImportNote> notes;
};

// The import was cancelled; nothing of it is left on disk.
class ImportCancelled : public std::runtime_error {
  public:
    ImportCancelled() : std::runtime_error("import cancelled") {}
};

// Makes a new project from an HTML Help Workshop project or a compiled help:
// the tree from its contents (items with children become headers; one with
// a page of its own gets BookEdit), keywords from its index, context IDs
// and numbers from [ALIAS]/[MAP] (or the compiled map), each page's body in
// Shift_JIS, the other files of the help copied with their relative paths,
// pages no contents item reaches under a last header "未分類", its default
// topic as the default page. The project file takes the source's name.
// Throws text::FileError (the project folder is then removed again, as on
// ImportCancelled).
ImportResult importHelp(const ImportRequest& request);

}  // namespace corvinel::importer
