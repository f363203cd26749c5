#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::build {

// chmcmd opens the files its project names by their raw Shift_JIS bytes,
// relative to its working folder, and turns every "\" byte into "/", also
// the second byte of a double-byte character. Pages lie on disk under their
// UTF-8 names.

// The names a .hhp has the compiler open: the Default topic, then the
// [FILES] entries, as written (Shift_JIS).
std::vector<std::string> compilerInputNames(std::string_view hhp);

// Whether a Shift_JIS name holds a double-byte character whose second byte
// is "\" ("ソ", "表"): the compiler cannot open such a name.
bool hasBackslashTrailByte(std::string_view sjisName);

// Symbolic links named with the raw Shift_JIS bytes of the compiler's input
// files (and of their folders), each pointing at the UTF-8 name beside it.
// Only where the UTF-8 entry exists and the raw name is free; the links made
// are removed when this goes, and none other.
class CompilerNameLinks final {
  public:
    // Throws text::FileError naming a link that could not be made; the ones
    // made before it are removed.
    CompilerNameLinks(const std::filesystem::path& folder, const std::vector<std::string>& names);
    CompilerNameLinks(const CompilerNameLinks&) = delete;
    CompilerNameLinks& operator=(const CompilerNameLinks&) = delete;
    ~CompilerNameLinks();

    const std::vector<std::filesystem::path>& links() const noexcept { return m_links; }

  private:
    void linkName(const std::filesystem::path& folder, std::string_view sjisName);
    void linkOnce(const std::filesystem::path& link, const std::string& target);
    void removeLinks() noexcept;

    std::vector<std::filesystem::path> m_links;
};

}  // namespace corvinel::build
