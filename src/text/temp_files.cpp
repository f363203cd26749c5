/*
 * Creates temporary files under unused names, tests whether a folder may be written, and deletes
 * the files a TempFiles list holds. createTempFile tries the 65536 names tmp0000 to tmpFFFF from a
 * random start, wrapping around, until text::createNewFile succeeds. TempFiles keeps every file it
 * could not delete, so a later deleteAll or the destructor tries that file again.
 */
#include "text/temp_files.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "text/file_error.h"
#include "text/files.h"

namespace corvinel::text {

namespace {

constexpr unsigned kNameCount = 0x10000;  // four hexadecimal digits

std::string tempName(unsigned number, std::string_view extension) {
    std::array<char, 8> digits{};
    // "%04X" needs at most four digits plus the terminator in the eight-byte buffer, because
    // number is always below kNameCount.
    std::snprintf(digits.data(), digits.size(), "%04X", number);
    return "tmp" + std::string(digits.data()) + std::string(extension);
}

}  // namespace

std::filesystem::path createTempFile(const std::filesystem::path& folder,
                                     std::string_view extension, std::string_view bytes) {
    // A random start keeps the tries few when many names are taken.
    std::random_device seed;
    const unsigned start = std::uniform_int_distribution<unsigned>(0, kNameCount - 1)(seed);
    // The modulo makes the tries visit each name exactly once; a start of 0xFFFE tries FFFE, FFFF,
    // 0000, 0001 and so on.
    for (unsigned i = 0; i < kNameCount; ++i) {
        const std::filesystem::path file = folder / tempName((start + i) % kNameCount, extension);
        if (text::createNewFile(file, bytes)) {
            return file;
        }
    }
    // The error names the first name that was tried.
    throw text::FileError(folder / tempName(start, extension),
                          "一時ファイルの名前がすべて使われています");
}

bool canWriteInto(const std::filesystem::path& folder) noexcept {
    // Creating an entry in a directory needs both write and search permission on it.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void TempFiles::deleteAll() noexcept {
    // Walks from the back so the newest file goes first. erase returns the iterator at the removed
    // place, and the next decrement steps to the earlier entry. A file whose removal reports an
    // error is skipped and stays listed.
    for (auto file = m_files.end(); file != m_files.begin();) {
        --file;
        std::error_code error;
        std::filesystem::remove(*file, error);
        if (!error) {
            file = m_files.erase(file);
        }
    }
}

}  // namespace corvinel::text
