#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace corvinel::text {

// A file operation that failed: carries the file and the system's reason so
// the caller can show both.
class FileError : public std::runtime_error {
  public:
    FileError(std::filesystem::path file, std::string reason)
        : std::runtime_error(file.string() + ": " + reason),
          m_file(std::move(file)),
          m_reason(std::move(reason)) {}

    const std::filesystem::path& file() const noexcept { return m_file; }
    const std::string& reason() const noexcept { return m_reason; }

  private:
    std::filesystem::path m_file;
    std::string m_reason;
};

// The text of errno as the system gives it.
std::string systemReason(int errorNumber);

}  // namespace corvinel::text
