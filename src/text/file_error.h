#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace corvinel::text {

// Every failure the program reports about a file or a name derives from this:
// it carries the file, the line where there is one (0: none) and the reason,
// so a window catches them in one place and shows all three.
class FileError : public std::runtime_error {
  public:
    FileError(std::filesystem::path file, std::string reason, std::size_t line = 0);

    const std::filesystem::path& file() const noexcept { return m_file; }
    const std::string& reason() const noexcept { return m_reason; }
    std::size_t line() const noexcept { return m_line; }

  protected:
    // For a name refused before it reaches the disk: shown in quotes, so an
    // empty one is seen too.
    struct RefusedName {};
    FileError(RefusedName, std::filesystem::path name, std::string reason);

  private:
    std::filesystem::path m_file;
    std::string m_reason;
    std::size_t m_line = 0;
};

// The reason an errno value gives, for a message: in Japanese for the
// errors an author meets with files, as the system words it for the rest.
std::string systemReason(int errorNumber);

}  // namespace corvinel::text
