#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvinel::importer {

// The files of a help being imported. Names are relative, Shift_JIS bytes
// with "/" between folders, as the help's own links name them.
class SourceFiles {
  public:
    virtual ~SourceFiles() = default;
    virtual std::size_t size() const noexcept = 0;
    virtual const std::string& name(std::size_t index) const = 0;
    // Throws text::FileError naming the file.
    virtual std::string read(std::size_t index) const = 0;
};

// The paths from the help's top that a reference may name ("/" between
// folders, "." and ".." resolved), made from the folder of the page it
// stands in ("" for the top: the project file and the sitemaps): its path
// as written, then with %XX decoded, as helps write either.
// "ms-its:help.chm::/page.htm" names a page of the help itself. None for a
// reference to another scheme or one that climbs above the top.
std::vector<std::string> referencedPaths(std::string_view folder, std::string_view reference);

// Finds files by reference without regard to letter case, by their
// text::StoredName keys ("sub\Page.HTM" finds "sub/page.htm").
class FileIndex {
  public:
    explicit FileIndex(const SourceFiles& files);
    std::optional<std::size_t> find(std::string_view reference) const;

  private:
    std::unordered_map<std::string, std::size_t> m_byKey;
};

// A context ID or number as the project file or the compiled help gives it.
struct ContextAlias {
    std::string id;
    std::string page;  // a reference to the page
};
struct ContextNumber {
    std::string id;
    std::string number;
};
struct NumberedPage {
    std::string number;
    std::string page;
};

// Something of the help its reader could not take, for the import's notes.
struct SourceNote {
    std::string file;  // as the help names it
    std::string text;  // Shift_JIS
};

// What an import reads of a help, whichever form it came in.
struct SourceHelp {
    std::filesystem::path origin;  // the .hhp or .chm, for messages
    std::string title;
    std::string contentsFile;  // references into files; empty when none
    std::string indexFile;
    std::string defaultTopic;                 // the page shown first
    std::vector<ContextAlias> aliases;        // [ALIAS]
    std::vector<ContextNumber> numbers;       // [MAP] and its header files
    std::vector<NumberedPage> numberedPages;  // a compiled help keeps numbers, not IDs
    std::vector<std::string> ownFiles;        // the project's own files: never copied
    std::unique_ptr<SourceFiles> files;
    std::vector<SourceNote> notes;
};

// Opens an HTML Help Workshop project (.hhp) or a compiled help (.chm),
// chosen by the extension. Throws text::FileError.
SourceHelp openHelpSource(const std::filesystem::path& source);

}  // namespace corvinel::importer
