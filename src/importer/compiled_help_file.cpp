#include "importer/compiled_help_file.h"

#include <chm_lib.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "importer/compiled_help_layout.h"
#include "text/file_error.h"

namespace corvinel::importer {

namespace fs = std::filesystem;

namespace {

// The help's own files: not the compiler's system files ("#", "$"), the
// storage ("::") or folders, nor the note chmcmd adds about itself.
bool isContentName(std::string_view name) {
    return name.size() > 1 && name.front() == '/' && name.back() != '/' && name[1] != '#' &&
           name[1] != '$' && name != "/_#_README_#_";
}

// The help's own files as its directory lists them, once it is known that
// chmlib can read the file safely.
std::vector<DirectoryEntry> checkedContentEntries(const fs::path& file) {
    std::vector<DirectoryEntry> stored;
    try {
        for (DirectoryEntry& entry : readCompiledHelpDirectory(HelpBytesInFile(file))) {
            if (isContentName(entry.name)) {
                stored.push_back(std::move(entry));
            }
        }
    } catch (const text::FileError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw text::FileError(file, error.what());
    }
    return stored;
}

// "#SYSTEM": a version, then records of a 16-bit code, a 16-bit length and
// that many bytes (a NUL-ended text for the codes read here but 4, whose
// data starts with the language).
CompiledHelpSystem readSystemRecords(std::string_view system) {
    CompiledHelpSystem found;
    const ByteReader reader(system);
    std::size_t at = 4;
    while (at + 4 <= system.size()) {
        const auto code = reader.number(at, 2);
        const auto length = static_cast<std::size_t>(reader.number(at + 2, 2));
        const std::string_view data =
            reader.slice(at + 4, std::min(length, system.size() - at - 4));
        const std::string value(data.substr(0, data.find('\0')));
        switch (code) {
            case 0:
                found.contentsFile = value;
                break;
            case 1:
                found.indexFile = value;
                break;
            case 2:
                found.defaultTopic = value;
                break;
            case 3:
                found.title = value;
                break;
            case 4:
                if (data.size() >= 4) {
                    found.languageId = static_cast<std::uint32_t>(ByteReader(data).number(0, 4));
                }
                break;
            default:
                break;
        }
        at += 4 + length;
    }
    return found;
}

// "#IVB": its byte length, then pairs of a context number and the offset in
// "#STRINGS" of the page it maps to.
std::vector<CompiledContextNumber> readContextNumbers(std::string_view ivb,
                                                      std::string_view strings) {
    std::vector<CompiledContextNumber> numbers;
    const ByteReader reader(ivb);
    if (ivb.size() < 4) {
        return numbers;
    }
    const std::size_t end = std::min<std::size_t>(ivb.size(), 4 + reader.number(0, 4));
    for (std::size_t at = 4; at + 8 <= end; at += 8) {
        const auto number = static_cast<std::uint32_t>(reader.number(at, 4));
        const auto offset = static_cast<std::size_t>(reader.number(at + 4, 4));
        if (offset < strings.size()) {
            const std::string_view page = strings.substr(offset);
            numbers.push_back({number, std::string(page.substr(0, page.find('\0')))});
        }
    }
    return numbers;
}

}  // namespace

void CompiledHelpFile::CloseChm::operator()(chmFile* file) const noexcept {
    chm_close(file);
}

CompiledHelpFile::CompiledHelpFile(const fs::path& file) : m_file(file) {
    std::vector<DirectoryEntry> entries = checkedContentEntries(file);
    m_contentNames.reserve(entries.size());
    m_contentPlaces.reserve(entries.size());
    for (DirectoryEntry& entry : entries) {
        m_contentNames.push_back(std::move(entry.name));
        m_contentPlaces.emplace_back(entry.section, entry.start);
    }
    m_handle.reset(chm_open(file.c_str()));
    if (!m_handle) {
        throw text::FileError(file, "コンパイル済みヘルプとして開けません");
    }
}

std::vector<std::size_t> CompiledHelpFile::storageOrder() const {
    std::vector<std::size_t> order(m_contentPlaces.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return m_contentPlaces[a] < m_contentPlaces[b];
    });
    return order;
}

CompiledHelpFile::~CompiledHelpFile() = default;
CompiledHelpFile::CompiledHelpFile(CompiledHelpFile&&) noexcept = default;
CompiledHelpFile& CompiledHelpFile::operator=(CompiledHelpFile&&) noexcept = default;

// Read a piece at a time, so what is held grows with what chmlib really
// gives, not with the length the directory claims.
std::string CompiledHelpFile::read(const std::string& storedName) const {
    constexpr std::uint64_t kPiece = 1 << 20;
    chmUnitInfo unit{};
    if (chm_resolve_object(m_handle.get(), storedName.c_str(), &unit) != CHM_RESOLVE_SUCCESS) {
        throw text::FileError(m_file, storedName + " がヘルプの中に見つかりません");
    }
    std::string bytes;
    while (bytes.size() < unit.length) {
        const std::size_t at = bytes.size();
        const std::uint64_t want = std::min<std::uint64_t>(kPiece, unit.length - at);
        bytes.resize(at + want);
        const LONGINT64 read = chm_retrieve_object(
            m_handle.get(), &unit, reinterpret_cast<unsigned char*>(bytes.data() + at), at,
            static_cast<LONGINT64>(want));
        if (read <= 0) {
            throw text::FileError(m_file, storedName + " を読み込めません");
        }
        bytes.resize(at + static_cast<std::size_t>(read));
    }
    return bytes;
}

std::optional<std::string> CompiledHelpFile::readIfPresent(const std::string& storedName) const {
    chmUnitInfo unit{};
    if (chm_resolve_object(m_handle.get(), storedName.c_str(), &unit) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    return read(storedName);
}

CompiledHelpSystem CompiledHelpFile::system() const {
    const auto system = readIfPresent("/#SYSTEM");
    return system ? readSystemRecords(*system) : CompiledHelpSystem{};
}

std::vector<CompiledContextNumber> CompiledHelpFile::contextNumbers() const {
    const auto ivb = readIfPresent("/#IVB");
    const auto strings = readIfPresent("/#STRINGS");
    if (!ivb || !strings) {
        return {};
    }
    return readContextNumbers(*ivb, *strings);
}

}  // namespace corvinel::importer
