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

// A reference as a help writes it ("sub\Page.HTM", "./a.htm") in the form
// that finds its file: "/" separators, no "./" segments, letters lower-cased.
// Backslashes are found as characters, never as second bytes.
std::string fileKey(std::string_view reference);

// Finds files by reference without regard to letter case.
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

// What an import reads of a help, whichever form it came in.
struct SourceHelp {
    std::filesystem::path origin;  // the .hhp or .chm, for messages
    std::string title;
    std::string contentsFile;  // references into files; empty when none
    std::string indexFile;
    std::vector<ContextAlias> aliases;        // [ALIAS]
    std::vector<ContextNumber> numbers;       // [MAP] and its header files
    std::vector<NumberedPage> numberedPages;  // a compiled help keeps numbers, not IDs
    std::vector<std::string> ownFiles;        // the project's own files: never copied
    std::unique_ptr<SourceFiles> files;
};

// Opens an HTML Help Workshop project (.hhp) or a compiled help (.chm),
// chosen by the extension. Throws text::FileError.
SourceHelp openHelpSource(const std::filesystem::path& source);

}  // namespace corvinel::importer
