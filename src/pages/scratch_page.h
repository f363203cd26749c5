#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvinel::pages {

// The file: URL of a folder, ending in "/": ASCII only (UTF-8 percent-encoded),
// so it reads the same inside a Shift_JIS page.
std::string folderUrl(const std::filesystem::path& folder);

// The page with a <base href> at folder as the first thing in its head, so
// its relative addresses resolve there wherever the page itself is written.
std::string withBaseFolder(std::string_view page, const std::filesystem::path& folder);

// One page shown at a time from a scratch folder, never from the program's
// or a project's own folder: each write replaces the last file, and the last
// goes with this object.
class ScratchPage final {
  public:
    explicit ScratchPage(std::filesystem::path folder);
    ScratchPage(const ScratchPage&) = delete;
    ScratchPage& operator=(const ScratchPage&) = delete;
    ~ScratchPage();

    // Writes the page with its base at baseFolder into a new file of the
    // scratch folder (made when missing); returns the file. Throws
    // text::FileError.
    std::filesystem::path write(std::string_view page, const std::filesystem::path& baseFolder);

  private:
    void removeFile() noexcept;

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
};

}  // namespace corvinel::pages
