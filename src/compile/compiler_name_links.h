#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/html_help_project.h"

namespace corvinel::compile {

// chmcmd opens and writes the files its project names by their raw
// Shift_JIS bytes, relative to its working folder, and turns every "\" byte
// into "/", also the second byte of a double-byte character. The project's
// files lie on disk under their UTF-8 names.

// The names a .hhp has the compiler open or write, as written (Shift_JIS).
struct CompilerNames {
    // The .hhp itself, the contents and index files, the Default topic, then
    // the [FILES] entries.
    std::vector<std::string> inputs;
    // "Compiled file".
    std::string compiledFile;
};

CompilerNames compilerNames(const outputs::HtmlHelpNames& written);

// While the compiler runs: symbolic links named with the raw Shift_JIS bytes
// of its input files (and of their folders, and the compiled file's folder),
// each pointing at the UTF-8 name beside it. Only where the UTF-8 entry
// exists and the raw name is free; the links made are removed when this
// goes, and none other. The compiled file the compiler writes under its raw
// name is given its UTF-8 name by adoptCompiledFile().
class CompilerNameLinks final {
  public:
    // Throws text::FileError naming a link that could not be made (the ones
    // made before it are removed), text::UnsafeNameError for a compiled file
    // outside the folder. A file left under the compiled file's raw name by
    // an earlier run is removed, so it cannot pass for this run's.
    CompilerNameLinks(const std::filesystem::path& folder, const CompilerNames& names);
    CompilerNameLinks(const CompilerNameLinks&) = delete;
    CompilerNameLinks& operator=(const CompilerNameLinks&) = delete;
    ~CompilerNameLinks();

    const std::vector<std::filesystem::path>& links() const noexcept { return m_links; }
    // Where the compiled file ends up: under its UTF-8 name.
    const std::filesystem::path& compiledFile() const noexcept { return m_compiledFile; }

    // After the compiler's run: moves what it wrote under the compiled file's
    // raw name to the UTF-8 name, replacing an older file there. When that
    // fails the file stays where the compiler put it.
    void adoptCompiledFile() noexcept;

  private:
    std::filesystem::path linkPath(const std::filesystem::path& folder,
                                   const std::vector<std::string_view>& segments);
    void linkName(const std::filesystem::path& folder, std::string_view sjisName);
    void prepareCompiledFile(const std::filesystem::path& folder, std::string_view sjisName);
    void linkOnce(const std::filesystem::path& link, const std::string& target);
    void removeLinks() noexcept;

    std::vector<std::filesystem::path> m_links;
    std::filesystem::path m_compiledFile;
    std::filesystem::path m_compiledUnderRawName;  // empty when both names are one
};

}  // namespace corvinel::compile
