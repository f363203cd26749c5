#include "text/file_error.h"

#include <cstring>

namespace corvinel::text {

namespace {

std::string placeOf(const std::filesystem::path& file, std::size_t line) {
    return line == 0 ? file.string() : file.string() + " (" + std::to_string(line) + "行目)";
}

}  // namespace

FileError::FileError(std::filesystem::path file, std::string reason, std::size_t line)
    : std::runtime_error(placeOf(file, line) + ": " + reason),
      m_file(std::move(file)),
      m_reason(std::move(reason)),
      m_line(line) {}

FileError::FileError(RefusedName, std::filesystem::path name, std::string reason)
    : std::runtime_error("\"" + name.string() + "\": " + reason),
      m_file(std::move(name)),
      m_reason(std::move(reason)) {}

std::string systemReason(int errorNumber) {
    return std::strerror(errorNumber);
}

}  // namespace corvinel::text
