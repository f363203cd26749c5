#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "text/sjis_text.h"

namespace corvinel::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const noexcept { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return m_path / name;
    }

    // Writes bytes to a file under the folder (creating subfolders).
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;
    std::string read(const std::filesystem::path& name) const;

  private:
    std::filesystem::path m_path;
};

// Shift_JIS bytes of UTF-8 text written in a test, so fixtures stay readable.
std::string sjis(std::string_view utf8);
// The same as the model's stored text.
text::SjisText sjisText(std::string_view utf8);

}  // namespace corvinel::testing
