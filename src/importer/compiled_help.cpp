#include "importer/compiled_help.h"

#include <chm_lib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "text/file_error.h"
#include "text/sjis.h"

namespace corvinel::importer {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDirectorySectionOffset = 0x48;  // in the "ITSF" header
constexpr std::size_t kListingHeaderSize = 20;         // "PMGL" and four numbers

struct CloseChm {
    void operator()(chmFile* file) const noexcept { chm_close(file); }
};
using ChmHandle = std::unique_ptr<chmFile, CloseChm>;

// Reads little-endian numbers and the directory's variable-length integers,
// refusing anything past the end.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    std::uint64_t number(std::size_t offset, std::size_t width) const {
        need(offset, width);
        std::uint64_t value = 0;
        for (std::size_t i = width; i-- > 0;) {
            value = (value << 8) | static_cast<unsigned char>(m_bytes[offset + i]);
        }
        return value;
    }

    std::uint64_t encodedInteger(std::size_t& offset, std::size_t end) const {
        std::uint64_t value = 0;
        for (int length = 0; length < 9; ++length) {
            if (offset >= end) {
                break;
            }
            const auto byte = static_cast<unsigned char>(m_bytes[offset++]);
            value = (value << 7) | (byte & 0x7F);
            if (byte < 0x80) {
                return value;
            }
        }
        throw std::runtime_error("broken directory entry");
    }

    std::string_view slice(std::size_t offset, std::size_t length) const {
        need(offset, length);
        return m_bytes.substr(offset, length);
    }

  private:
    void need(std::size_t offset, std::size_t length) const {
        if (offset > m_bytes.size() || length > m_bytes.size() - offset) {
            throw std::runtime_error("directory beyond the end of the file");
        }
    }

    std::string_view m_bytes;
};

std::string readObject(chmFile* handle, const std::string& path, const fs::path& file) {
    chmUnitInfo unit{};
    if (chm_resolve_object(handle, path.c_str(), &unit) != CHM_RESOLVE_SUCCESS) {
        throw text::FileError(file, path + " がヘルプの中に見つかりません");
    }
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    const LONGINT64 read = chm_retrieve_object(
        handle, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, unit.length);
    if (read != static_cast<LONGINT64>(unit.length)) {
        throw text::FileError(file, path + " を読み込めません");
    }
    return bytes;
}

std::optional<std::string> readObjectIfPresent(chmFile* handle, const std::string& path,
                                               const fs::path& file) {
    chmUnitInfo unit{};
    if (chm_resolve_object(handle, path.c_str(), &unit) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    return readObject(handle, path, file);
}

// The help's own files: not the compiler's system files ("#", "$"), the
// storage ("::") or folders, nor the note chmcmd adds about itself.
bool isContentName(std::string_view name) {
    return name.size() > 1 && name.front() == '/' && name.back() != '/' && name[1] != '#' &&
           name[1] != '$' && name != "/_#_README_#_";
}

// A name as the help's links write it: Shift_JIS. Compilers store either the
// links' own bytes or UTF-8.
std::string linkName(std::string_view stored) {
    if (auto sjis = text::utf8ToSjis(stored); sjis && text::sjisToUtf8(*sjis) == stored) {
        return std::move(*sjis);
    }
    return std::string(stored);
}

class ChmFiles final : public SourceFiles {
  public:
    ChmFiles(ChmHandle handle, fs::path file, std::vector<std::string> stored)
        : m_handle(std::move(handle)), m_file(std::move(file)), m_stored(std::move(stored)) {
        m_names.reserve(m_stored.size());
        for (const std::string& name : m_stored) {
            m_names.push_back(linkName(std::string_view(name).substr(1)));
        }
    }

    std::size_t size() const noexcept override { return m_names.size(); }
    const std::string& name(std::size_t index) const override { return m_names[index]; }
    std::string read(std::size_t index) const override {
        return readObject(m_handle.get(), m_stored[index], m_file);
    }
    chmFile* handle() const noexcept { return m_handle.get(); }

  private:
    ChmHandle m_handle;
    fs::path m_file;
    std::vector<std::string> m_stored;
    std::vector<std::string> m_names;
};

std::string readDirectoryBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw text::FileError(file, text::systemReason(errno));
    }
    char header[kDirectorySectionOffset + 16];
    if (!in.read(header, sizeof header)) {
        throw text::FileError(file, "コンパイル済みヘルプではありません");
    }
    const ByteReader reader(std::string_view(header, sizeof header));
    if (std::memcmp(header, "ITSF", 4) != 0) {
        throw text::FileError(file, "コンパイル済みヘルプではありません");
    }
    const std::uint64_t end =
        reader.number(kDirectorySectionOffset, 8) + reader.number(kDirectorySectionOffset + 8, 8);
    constexpr std::uint64_t kLargestDirectory = 1ULL << 30;
    if (end > kLargestDirectory) {
        throw text::FileError(file, "ヘルプのディレクトリが壊れています");
    }
    std::string bytes(static_cast<std::size_t>(end), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw text::FileError(file, "ヘルプのディレクトリを読み込めません");
    }
    return bytes;
}

// "#SYSTEM": a version, then records of a 16-bit code, a 16-bit length and
// that many bytes (a NUL-ended text for the codes read here).
void readSystemRecords(std::string_view system, SourceHelp& help) {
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
                help.contentsFile = value;
                break;
            case 1:
                help.indexFile = value;
                break;
            case 3:
                help.title = value;
                break;
            default:
                break;
        }
        at += 4 + length;
    }
}

// "#IVB": its byte length, then pairs of a context number and the offset in
// "#STRINGS" of the page it maps to. Some compilers store the page with the
// build machine's folder in front: the longest tail that names a file counts.
void readContextNumbers(std::string_view ivb, std::string_view strings, const FileIndex& files,
                        SourceHelp& help) {
    const ByteReader reader(ivb);
    if (ivb.size() < 4) {
        return;
    }
    const std::size_t end = std::min<std::size_t>(ivb.size(), 4 + reader.number(0, 4));
    for (std::size_t at = 4; at + 8 <= end; at += 8) {
        const auto number = reader.number(at, 4);
        const auto offset = static_cast<std::size_t>(reader.number(at + 4, 4));
        if (offset >= strings.size()) {
            continue;
        }
        std::string_view page = strings.substr(offset);
        page = page.substr(0, page.find('\0'));
        while (!page.empty() && !files.find(page)) {
            const std::size_t separator = page.find_first_of("/\\");
            page = separator == std::string_view::npos ? std::string_view()
                                                       : page.substr(separator + 1);
        }
        if (!page.empty()) {
            help.numberedPages.push_back({std::to_string(number), std::string(page)});
        }
    }
}

}  // namespace

std::vector<std::string> compiledHelpDirectory(std::string_view bytes) {
    const ByteReader reader(bytes);
    const auto directory = static_cast<std::size_t>(reader.number(kDirectorySectionOffset, 8));
    if (reader.slice(directory, 4) != "ITSP") {
        throw std::runtime_error("no directory header");
    }
    const auto headerLength = static_cast<std::size_t>(reader.number(directory + 8, 4));
    const auto chunkSize = static_cast<std::size_t>(reader.number(directory + 16, 4));
    const auto chunkCount = static_cast<std::size_t>(reader.number(directory + 44, 4));
    if (chunkSize <= kListingHeaderSize || chunkCount > bytes.size() / chunkSize) {
        throw std::runtime_error("chunk size or count out of range");
    }
    std::vector<std::string> names;
    std::unordered_set<std::string_view> listed;
    for (std::size_t chunk = 0; chunk < chunkCount; ++chunk) {
        const std::size_t start = directory + headerLength + chunk * chunkSize;
        if (reader.slice(start, chunkSize).substr(0, 4) != "PMGL") {
            continue;
        }
        const auto freeSpace = static_cast<std::size_t>(reader.number(start + 4, 4));
        const std::size_t end = start + chunkSize - std::min(freeSpace, chunkSize);
        std::size_t at = start + kListingHeaderSize;
        while (at < end) {
            const auto length = static_cast<std::size_t>(reader.encodedInteger(at, end));
            const std::string_view name = reader.slice(at, length);
            if (listed.insert(name).second) {
                names.emplace_back(name);
            }
            at += length;
            for (int field = 0; field < 3; ++field) {  // section, offset, length
                reader.encodedInteger(at, end);
            }
        }
    }
    return names;
}

SourceHelp openCompiledHelp(const fs::path& file) {
    const std::string directoryBytes = readDirectoryBytes(file);
    std::vector<std::string> stored;
    try {
        for (std::string& name : compiledHelpDirectory(directoryBytes)) {
            if (isContentName(name)) {
                stored.push_back(std::move(name));
            }
        }
    } catch (const std::runtime_error& error) {
        throw text::FileError(file,
                              std::string("ヘルプのディレクトリが壊れています: ") + error.what());
    }
    ChmHandle handle(chm_open(file.c_str()));
    if (!handle) {
        throw text::FileError(file, "コンパイル済みヘルプとして開けません");
    }
    SourceHelp help;
    help.origin = file;
    help.title = text::utf8ToSjisOrKeep(file.stem().string());
    chmFile* chm = handle.get();
    auto files = std::make_unique<ChmFiles>(std::move(handle), file, std::move(stored));
    if (const auto system = readObjectIfPresent(chm, "/#SYSTEM", file)) {
        readSystemRecords(*system, help);
    }
    help.ownFiles = {help.contentsFile, help.indexFile};
    const auto ivb = readObjectIfPresent(chm, "/#IVB", file);
    const auto strings = readObjectIfPresent(chm, "/#STRINGS", file);
    if (ivb && strings) {
        readContextNumbers(*ivb, *strings, FileIndex(*files), help);
    }
    help.files = std::move(files);
    return help;
}

}  // namespace corvinel::importer
