#include "text/file_error.h"

#include <cerrno>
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

// A refused name is quoted and has no line, so m_line stays 0.
FileError::FileError(RefusedName, std::filesystem::path name, std::string reason)
    : std::runtime_error("\"" + name.string() + "\": " + reason),
      m_file(std::move(name)),
      m_reason(std::move(reason)) {}

std::string systemReason(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "ファイルまたはフォルダーがありません";
        case EACCES:
            return "アクセスが拒否されました";
        case EPERM:
            return "操作が許可されていません";
        case EROFS:
            return "読み取り専用のファイルシステムです";
        case ENOSPC:
            return "ディスクの空き領域が足りません";
        case EEXIST:
            return "既に存在します";
        case ENOTDIR:
            return "フォルダーではありません";
        case EISDIR:
            return "フォルダーです";
        case ELOOP:
            return "シンボリックリンクの階層が深すぎます";
        default:
            // Errno values not listed fall back to the system's own text.
            return std::strerror(errorNumber);
    }
}

}  // namespace corvinel::text
