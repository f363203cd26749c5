#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::importer {

// The bytes of a compiled help, read by place and never past their end, so
// what a damaged header claims is compared with the real size before
// anything is allocated for it.
class HelpBytes {
  public:
    virtual ~HelpBytes() = default;
    virtual std::uint64_t size() const noexcept = 0;
    // Throws std::runtime_error for a range that does not lie inside.
    virtual std::string read(std::uint64_t offset, std::uint64_t length) const = 0;
};

class HelpBytesInMemory final : public HelpBytes {
  public:
    explicit HelpBytesInMemory(std::string_view bytes) noexcept : m_bytes(bytes) {}
    std::uint64_t size() const noexcept override { return m_bytes.size(); }
    std::string read(std::uint64_t offset, std::uint64_t length) const override;

  private:
    std::string_view m_bytes;
};

class HelpBytesInFile final : public HelpBytes {
  public:
    // Throws text::FileError naming the file.
    explicit HelpBytesInFile(const std::filesystem::path& file);
    std::uint64_t size() const noexcept override { return m_size; }
    std::string read(std::uint64_t offset, std::uint64_t length) const override;

  private:
    std::filesystem::path m_file;
    mutable std::ifstream m_in;
    std::uint64_t m_size = 0;
};

// Little-endian numbers and the directory's variable-length integers of a
// stretch of a compiled help's bytes; what lies past its end is refused
// (std::runtime_error), never read.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) noexcept : m_bytes(bytes) {}

    std::uint64_t number(std::size_t offset, std::size_t width) const;
    std::int32_t signedNumber(std::size_t offset) const;
    // Moves offset past the integer, which must end before end.
    std::uint64_t encodedInteger(std::size_t& offset, std::size_t end) const;
    std::string_view slice(std::size_t offset, std::uint64_t length) const;

  private:
    void need(std::size_t offset, std::uint64_t length) const;

    std::string_view m_bytes;
};

// A name of the directory with where its bytes lie: section 0 is stored as
// is (from the data offset on), section 1 compressed.
struct DirectoryEntry {
    std::string name;
    std::uint64_t section = 0;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};

// The entries a compiled help's directory lists, read from its listing
// chunks in file order. chmlib's own walk trusts the header's "first
// listing chunk", which some compilers (chmcmd) write one too high, so it
// misses every name of the first chunk; reading each chunk avoids that.
// A name listed twice (chmcmd lists a page it found through links again)
// counts once.
//
// chmlib trusts the file: it divides by the sizes its header and the
// compressed section's control data give, allocates what they claim,
// copies names into fixed buffers and follows the index chunks wherever
// they point. So before it may open a file, every such field is checked
// against the file here: sizes non-zero and inside the file, chunk numbers
// inside the directory, no index chunk reached from itself, names no longer
// than chmlib's buffers, the compression window and reset interval of a
// kind it can decode, every entry inside its section.
// Throws std::runtime_error saying what is wrong, in Japanese.
std::vector<DirectoryEntry> readCompiledHelpDirectory(const HelpBytes& file);

}  // namespace corvinel::importer
