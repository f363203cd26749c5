#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct chmFile;

namespace corvinel::importer {

// What "#SYSTEM" says of a compiled help. Texts are the compiler's bytes.
struct CompiledHelpSystem {
    std::string contentsFile;
    std::string indexFile;
    std::string defaultTopic;
    std::string title;
    std::uint32_t languageId = 0;  // the LCID, 0 when not given
};

// A context number of "#IVB" with the page "#STRINGS" gives it, as stored:
// some compilers put the build machine's folder in front of the page.
struct CompiledContextNumber {
    std::uint32_t number = 0;
    std::string page;
};

// A compiled help opened through chmlib, once its layout is found sound
// (see compiled_help_layout.h): no header field can make chmlib divide by
// zero, allocate what the file does not hold or read past its buffers.
class CompiledHelpFile {
  public:
    // Throws text::FileError naming the file: missing, no compiled help, damaged.
    explicit CompiledHelpFile(const std::filesystem::path& file);
    ~CompiledHelpFile();
    CompiledHelpFile(CompiledHelpFile&&) noexcept;
    CompiledHelpFile& operator=(CompiledHelpFile&&) noexcept;

    const std::filesystem::path& path() const noexcept { return m_file; }

    // The help's own files as its directory names them ("/" first, the
    // compiler's bytes): not the compiler's system files ("#", "$"), the
    // storage ("::"), folders, nor the note chmcmd adds about itself.
    const std::vector<std::string>& contentNames() const noexcept { return m_contentNames; }
    // The positions in contentNames in the order the files' bytes are
    // stored: reading in this order decompresses each block once.
    std::vector<std::size_t> storageOrder() const;

    // A file's bytes by its stored name. Throws text::FileError naming the
    // help when it lacks the file or cannot read it whole.
    std::string read(const std::string& storedName) const;
    std::optional<std::string> readIfPresent(const std::string& storedName) const;

    CompiledHelpSystem system() const;
    std::vector<CompiledContextNumber> contextNumbers() const;

  private:
    struct CloseChm {
        void operator()(chmFile* file) const noexcept;
    };

    std::filesystem::path m_file;
    std::vector<std::string> m_contentNames;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_contentPlaces;  // section, start
    std::unique_ptr<chmFile, CloseChm> m_handle;
};

}  // namespace corvinel::importer
