#include "importer/compiled_help.h"

#include <chm_lib.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "importer/compiled_help_layout.h"
#include "text/file_error.h"
#include "text/sjis.h"

namespace corvinel::importer {

namespace fs = std::filesystem;

namespace {

struct CloseChm {
    void operator()(chmFile* file) const noexcept { chm_close(file); }
};
using ChmHandle = std::unique_ptr<chmFile, CloseChm>;

// Read a piece at a time, so what is held grows with what chmlib really
// gives, not with the length the directory claims.
std::string readObject(chmFile* handle, const std::string& path, const fs::path& file) {
    constexpr std::uint64_t kPiece = 1 << 20;
    chmUnitInfo unit{};
    if (chm_resolve_object(handle, path.c_str(), &unit) != CHM_RESOLVE_SUCCESS) {
        throw text::FileError(file, path + " がヘルプの中に見つかりません");
    }
    std::string bytes;
    while (bytes.size() < unit.length) {
        const std::size_t at = bytes.size();
        const std::uint64_t want = std::min<std::uint64_t>(kPiece, unit.length - at);
        bytes.resize(at + want);
        const LONGINT64 read =
            chm_retrieve_object(handle, &unit, reinterpret_cast<unsigned char*>(bytes.data() + at),
                                at, static_cast<LONGINT64>(want));
        if (read <= 0) {
            throw text::FileError(file, path + " を読み込めません");
        }
        bytes.resize(at + static_cast<std::size_t>(read));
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
            case 2:
                help.defaultTopic = value;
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

// The help's own files as its directory lists them, once it is known that
// chmlib can read the file safely.
std::vector<std::string> checkedContentNames(const fs::path& file) {
    std::vector<std::string> stored;
    try {
        for (DirectoryEntry& entry : readCompiledHelpDirectory(HelpBytesInFile(file))) {
            if (isContentName(entry.name)) {
                stored.push_back(std::move(entry.name));
            }
        }
    } catch (const text::FileError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw text::FileError(file, error.what());
    }
    return stored;
}

}  // namespace

SourceHelp openCompiledHelp(const fs::path& file) {
    std::vector<std::string> stored = checkedContentNames(file);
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
