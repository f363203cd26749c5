/*
 * Makes a uniquely named folder under the system temp directory with mkdtemp, which fills in the
 * six X's of the pattern string in place, and throws when that fails. Files are written and read
 * in binary mode, so Shift_JIS bytes pass through unchanged. The destructor swallows every error
 * while removing the folder. The free helpers turn UTF-8 literals into the Shift_JIS forms the
 * model stores.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "text/sjis.h"

namespace corvinel::testing {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "corvinel-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Adding owner permissions first lets remove_all enter folders a test made unreadable or
    // unwritable; the error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempFolder::write(const std::filesystem::path& name,
                                        std::string_view bytes) const {
    const auto file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One check after the write covers both a failed open and a failed write, each reported with
    // the full path.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

std::string TempFolder::read(const std::filesystem::path& name) const {
    std::ifstream in(m_path / name, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + (m_path / name).string());
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

text::SjisText sjisText(std::string_view utf8) {
    return text::SjisText::fromLiteral(utf8);
}

std::string sjis(std::string_view utf8) {
    auto bytes = text::utf8ToSjis(utf8);
    // Throws when utf8ToSjis gives no result, so a fixture never goes ahead with missing bytes.
    if (!bytes) {
        throw std::invalid_argument("no Shift_JIS form");
    }
    return *bytes;
}

}  // namespace corvinel::testing
