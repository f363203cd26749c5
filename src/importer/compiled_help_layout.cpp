/*
 * Checks the layout of a compiled help and lists its directory entries. readCompiledHelpDirectory
 * reads the "ITSF" header for where the directory and data lie, then the "ITSP" header for the
 * chunk layout, then every chunk. Listing chunks give entries; index chunks give child chunk
 * numbers, which are checked for loops from the start chunk. The section-0 control data and reset
 * table are then read from the data area and checked, and their uncompressed length bounds every
 * section-1 entry. ByteReader makes each read within one buffer and HelpBytes each read from the
 * file, and both throw on any range past the end.
 */
#include "importer/compiled_help_layout.h"

#include <cerrno>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "text/file_error.h"
#include "text/sjis.h"

namespace corvinel::importer {

namespace {

constexpr std::uint64_t kHeaderLengthV2 = 0x58;         // "ITSF"
constexpr std::uint64_t kHeaderLengthV3 = 0x60;         // adds the data offset
constexpr std::uint64_t kDirectoryHeaderLength = 0x54;  // "ITSP"
constexpr std::uint64_t kListingHeaderLength = 20;      // "PMGL" and four numbers
constexpr std::uint64_t kIndexHeaderLength = 8;         // "PMGI" and its free space
constexpr std::uint64_t kLongestName = 512;             // chmlib's path buffers
constexpr std::uint64_t kResetTableLength = 0x28;
constexpr std::uint64_t kControlDataLength = 0x18;
constexpr std::uint64_t kFrameLength = 0x8000;       // what one compressed block holds
// Both bounds are powers of two; checkControlData also requires the window itself to be a power of
// two between them, so only 0x8000, 0x10000, and so on up to 0x200000, pass.
constexpr std::uint32_t kSmallestWindow = 1U << 15;  // the windows LZX knows
constexpr std::uint32_t kLargestWindow = 1U << 21;

constexpr std::string_view kResetTable =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";
constexpr std::string_view kControlData = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr std::string_view kContent = "::DataSpace/Storage/MSCompressed/Content";

// Every layout check fails through here, so callers see one std::runtime_error whose message is a
// fixed prefix followed by what.
[[noreturn]] void broken(const std::string& what) {
    throw std::runtime_error("コンパイル済みヘルプが壊れています: " + what);
}

// Whether offset + length stays within size, without overflowing.
bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) noexcept {
    // Comparing length with size - offset, once offset <= size holds, avoids the wrap of offset +
    // length: offset 10, length 5, size 12 gives 5 <= 2, which is false.
    return offset <= size && length <= size - offset;
}

// Where the directory and the data lie, from the "ITSF" header.
struct FileHeader {
    std::uint64_t directoryOffset = 0;
    std::uint64_t directoryLength = 0;
    std::uint64_t dataOffset = 0;
};

FileHeader readFileHeader(const HelpBytes& file) {
    // At most 0x60 bytes are read, so a file shorter than a version 3 header is still read whole
    // and judged by its version below.
    const std::string bytes = file.read(0, std::min(file.size(), kHeaderLengthV3));
    if (!bytes.starts_with("ITSF") || bytes.size() < kHeaderLengthV2) {
        throw std::runtime_error("コンパイル済みヘルプではありません");
    }
    const ByteReader reader(bytes);
    // The version at byte 4 decides the header length; the header's own length at byte 8 must
    // cover every field read from it.
    const auto version = reader.number(4, 4);
    if (version != 2 && version != 3) {
        broken("ヘッダーの版 " + std::to_string(version) + " を知りません");
    }
    const std::uint64_t headerLength = version == 3 ? kHeaderLengthV3 : kHeaderLengthV2;
    if (bytes.size() < headerLength || reader.number(8, 4) < headerLength) {
        broken("ヘッダーが短すぎます");
    }
    FileHeader header;
    header.directoryOffset = reader.number(0x48, 8);
    header.directoryLength = reader.number(0x50, 8);
    if (!fits(header.directoryOffset, header.directoryLength, file.size()) ||
        header.directoryLength < kDirectoryHeaderLength) {
        broken("ディレクトリの位置か大きさがファイルに合いません");
    }
    // Version 2 has no data offset field, so its data is taken to begin right after the directory.
    header.dataOffset =
        version == 3 ? reader.number(0x58, 8) : header.directoryOffset + header.directoryLength;
    if (header.dataOffset > file.size()) {
        broken("データの位置がファイルの外を指しています");
    }
    return header;
}

// The "ITSP" header: how the directory's chunks are laid out.
struct DirectoryLayout {
    std::uint64_t chunkLength = 0;
    std::uint64_t chunkCount = 0;
    std::uint64_t firstChunk = 0;  // after the header
    std::uint64_t startChunk = 0;  // where chmlib's lookups begin
};

// chmlib starts at the index root, or at the first listing chunk when
// there is no index, and reads chunks by number from there.
DirectoryLayout readDirectoryLayout(const ByteReader& directory, std::uint64_t directoryLength) {
    // The directory must open with "ITSP", version 1 and a header of exactly 0x54 bytes, since
    // chunks are counted from that length on.
    if (directory.slice(0, 4) != "ITSP" || directory.number(4, 4) != 1 ||
        directory.number(8, 4) != kDirectoryHeaderLength) {
        broken("ディレクトリの見出しがありません");
    }
    DirectoryLayout layout;
    layout.firstChunk = kDirectoryHeaderLength;
    layout.chunkLength = directory.number(16, 4);
    layout.chunkCount = directory.number(44, 4);
    // Only whole chunks after the header count: a 0x1054-byte directory with 0x1000-byte chunks
    // holds at most one. Chunks longer than the listing header leave room for the free-space field
    // usedEnd reads. directoryLength is at least 0x54 here, as readFileHeader checked.
    if (layout.chunkLength <= kListingHeaderLength || layout.chunkCount == 0 ||
        layout.chunkCount > (directoryLength - layout.firstChunk) / layout.chunkLength) {
        broken("ディレクトリのチャンクの大きさか数がファイルに合いません");
    }
    const std::int32_t root = directory.signedNumber(28);
    const std::int32_t head = directory.signedNumber(32);
    // A root of -1 or less means there is no index, so lookups begin at the first listing chunk:
    // root -1 and head 0 give start 0.
    const std::int64_t start = root <= -1 ? head : root;
    if (start < 0 || static_cast<std::uint64_t>(start) >= layout.chunkCount) {
        broken("ディレクトリの開始チャンクが範囲外です");
    }
    layout.startChunk = static_cast<std::uint64_t>(start);
    return layout;
}

// The stretch of a chunk its entries use: after the header, before the
// free space at its end.
std::size_t usedEnd(const ByteReader& directory, std::size_t start, std::uint64_t chunkLength,
                    std::uint64_t headerLength) {
    // The free-space count sits at byte 4 of both chunk kinds and may cover at most what follows
    // the header: with 0x1000-byte chunks and 0x100 free, entries end at start + 0xF00.
    const std::uint64_t freeSpace = directory.number(start + 4, 4);
    if (freeSpace > chunkLength - headerLength) {
        broken("ディレクトリのチャンクの空きが大きすぎます");
    }
    return start + static_cast<std::size_t>(chunkLength - freeSpace);
}

std::string_view entryName(const ByteReader& directory, std::size_t& at, std::size_t end) {
    // The name's length is a variable-length integer; it is refused above kLongestName or past the
    // chunk's used end, so the slice stays inside the chunk.
    const std::uint64_t length = directory.encodedInteger(at, end);
    if (length > kLongestName || length > end - at) {
        broken("ディレクトリの名前が長すぎます");
    }
    const std::string_view name = directory.slice(at, length);
    at += static_cast<std::size_t>(length);
    return name;
}

// The chunks an index chunk leads to.
std::vector<std::uint64_t> indexChildren(const ByteReader& directory, std::size_t start,
                                         const DirectoryLayout& layout) {
    const std::size_t end = usedEnd(directory, start, layout.chunkLength, kIndexHeaderLength);
    std::vector<std::uint64_t> children;
    std::size_t at = start + kIndexHeaderLength;
    // Each index entry is a name, which is skipped, then the number of the chunk it leads to;
    // encodedInteger throws rather than read past end.
    while (at < end) {
        entryName(directory, at, end);
        const std::uint64_t child = directory.encodedInteger(at, end);
        if (child >= layout.chunkCount) {
            broken("ディレクトリの索引が範囲外のチャンクを指しています");
        }
        children.push_back(child);
    }
    return children;
}

void readListing(const ByteReader& directory, std::size_t start, std::uint64_t chunkLength,
                 std::vector<DirectoryEntry>& entries) {
    const std::size_t end = usedEnd(directory, start, chunkLength, kListingHeaderLength);
    std::size_t at = start + kListingHeaderLength;
    // Each listing entry is a name followed by three variable-length integers: section, start and
    // length.
    while (at < end) {
        DirectoryEntry entry;
        entry.name = entryName(directory, at, end);
        entry.section = directory.encodedInteger(at, end);
        entry.start = directory.encodedInteger(at, end);
        entry.length = directory.encodedInteger(at, end);
        entries.push_back(std::move(entry));
    }
}

// chmlib goes down from its start chunk, chunk by chunk, through whatever
// index chunks it meets (also from the first listing chunk of a help without
// an index root, should that chunk be an index): none may be reached again.
void checkIndexHasNoLoop(const std::vector<std::vector<std::uint64_t>>& children,
                         std::uint64_t root) {
    // open marks chunks on the current path, done those fully walked: reaching an open chunk is a
    // loop, while reaching a done one is a shared child and is not walked again.
    enum class Mark : unsigned char { unseen, open, done };
    std::vector<Mark> marks(children.size(), Mark::unseen);
    // An explicit stack of (chunk, position of its next child) takes the place of recursion, so
    // the depth of the index does not grow the call stack.
    std::vector<std::pair<std::uint64_t, std::size_t>> path{{root, 0}};
    marks[root] = Mark::open;
    while (!path.empty()) {
        // chunk and next refer into path's last element; next is advanced before emplace_back may
        // move the vector, and neither is used after that.
        auto& [chunk, next] = path.back();
        if (next == children[chunk].size()) {
            marks[chunk] = Mark::done;
            path.pop_back();
            continue;
        }
        const std::uint64_t child = children[chunk][next++];
        if (marks[child] == Mark::open) {
            broken("ディレクトリの索引が循環しています");
        }
        if (marks[child] == Mark::unseen) {
            marks[child] = Mark::open;
            path.emplace_back(child, 0);
        }
    }
}

std::vector<DirectoryEntry> readChunks(const ByteReader& directory, const DirectoryLayout& layout) {
    std::vector<DirectoryEntry> entries;
    std::vector<std::vector<std::uint64_t>> children(layout.chunkCount);
    // Every chunk is read in file order, not only those the index reaches; chunks with any other
    // signature are skipped. Listing chunks keep an empty child list, so the loop check stops at
    // them.
    for (std::uint64_t chunk = 0; chunk < layout.chunkCount; ++chunk) {
        const auto start = static_cast<std::size_t>(layout.firstChunk + chunk * layout.chunkLength);
        const std::string_view signature = directory.slice(start, 4);
        if (signature == "PMGL") {
            readListing(directory, start, layout.chunkLength, entries);
        } else if (signature == "PMGI") {
            children[chunk] = indexChildren(directory, start, layout);
        }
    }
    // Children were range-checked in indexChildren and startChunk in readDirectoryLayout, so every
    // index into children and marks lies below chunkCount.
    checkIndexHasNoLoop(children, layout.startChunk);
    return entries;
}

// The compressed section as chmlib decodes it: blocks of one frame, a
// window and a reset interval it can work with, every entry inside.
struct CompressedSection {
    // Empty when no reset table is listed; otherwise the smallest uncompressed length among the
    // tables found.
    std::optional<std::uint64_t> uncompressedLength;
};

std::string sectionZeroObject(const HelpBytes& file, const FileHeader& header,
                              const DirectoryEntry& entry, std::uint64_t shortest) {
    // Only the first shortest bytes are read from the data area; a listed length below that is
    // refused before reading, and HelpBytes::read refuses a range past the file's end.
    if (entry.length < shortest) {
        broken(entry.name + " が短すぎます");
    }
    return file.read(header.dataOffset + entry.start, shortest);
}

void checkControlData(std::string_view bytes) {
    const ByteReader reader(bytes);
    if (reader.slice(4, 4) != "LZXC") {
        broken("圧縮の設定がありません");
    }
    // Bytes 12, 16 and 20 hold the reset interval, the window size and the windows per reset; byte
    // 8 tells their unit.
    auto resetInterval = static_cast<std::uint32_t>(reader.number(12, 4));
    auto window = static_cast<std::uint32_t>(reader.number(16, 4));
    const auto windowsPerReset = reader.number(20, 4);
    if (reader.number(8, 4) == 2) {  // counted in frames; chmlib multiplies in 32 bits
        // A window of 2 frames becomes 0x10000 bytes; a product past 32 bits wraps in the uint32,
        // and the wrapped value is what the check below sees.
        resetInterval *= static_cast<std::uint32_t>(kFrameLength);
        window *= static_cast<std::uint32_t>(kFrameLength);
    }
    const bool windowKnown =
        window >= kSmallestWindow && window <= kLargestWindow && (window & (window - 1)) == 0;
    // The interval must be a whole number of half windows, and that count times windowsPerReset
    // must fit 32 bits: window 0x10000 and interval 0x20000 give 4 halves, so windowsPerReset may
    // be at most 0xFFFFFFFF / 4.
    if (!windowKnown || resetInterval == 0 || resetInterval % (window / 2) != 0 ||
        windowsPerReset == 0 ||
        resetInterval / (window / 2) * windowsPerReset >
            std::numeric_limits<std::uint32_t>::max()) {
        broken("圧縮の窓かリセット間隔が不正です");
    }
}

std::uint64_t checkResetTable(std::string_view bytes, const DirectoryEntry& table,
                              std::optional<std::uint64_t> contentLength) {
    const ByteReader reader(bytes);
    // The table holds the block count at 4, the block table's offset at 12, the uncompressed and
    // compressed lengths at 16 and 24, and the frame length at 32.
    const std::uint64_t blockCount = reader.number(4, 4);
    const std::uint64_t tableOffset = reader.number(12, 4);
    const std::uint64_t uncompressed = reader.number(16, 8);
    const std::uint64_t compressed = reader.number(24, 8);
    // The 8-byte block entries must fit in the table's listed length after its offset. The blocks
    // must hold the uncompressed length: 3 blocks allow up to 0x18000 bytes. The compressed length
    // may not exceed the shortest Content entry.
    const bool valid = reader.number(0, 4) == 2 && reader.number(32, 8) == kFrameLength &&
                       tableOffset <= table.length &&
                       blockCount <= (table.length - tableOffset) / 8 &&
                       uncompressed <= blockCount * kFrameLength &&
                       (!contentLength || compressed <= *contentLength);
    if (!valid) {
        broken("圧縮データのリセット表が不正です");
    }
    return uncompressed;
}

// The entries chmlib reads to set up decompression, each checked wherever
// a name stands (chmlib finds names without regard to case).
CompressedSection checkCompressedSection(const HelpBytes& file, const FileHeader& header,
                                         const std::vector<DirectoryEntry>& entries) {
    // Content lengths are gathered first because checkResetTable needs them; when several names
    // match, the shortest length is kept as the strictest bound.
    std::optional<std::uint64_t> contentLength;
    for (const DirectoryEntry& entry : entries) {
        if (entry.section == 0 && text::equalsIgnoreCase(entry.name, kContent)) {
            contentLength = std::min(contentLength.value_or(entry.length), entry.length);
        }
    }
    CompressedSection section;
    // Only section-0 entries are stored as they are, so only they can hold the control data and
    // reset table; every matching entry is checked, not just the first.
    for (const DirectoryEntry& entry : entries) {
        if (entry.section != 0) {
            continue;
        }
        if (text::equalsIgnoreCase(entry.name, kControlData)) {
            checkControlData(sectionZeroObject(file, header, entry, kControlDataLength));
        } else if (text::equalsIgnoreCase(entry.name, kResetTable)) {
            const std::uint64_t length = checkResetTable(
                sectionZeroObject(file, header, entry, kResetTableLength), entry, contentLength);
            section.uncompressedLength =
                std::min(section.uncompressedLength.value_or(length), length);
        }
    }
    return section;
}

void checkEntryBounds(const std::vector<DirectoryEntry>& entries, const FileHeader& header,
                      const CompressedSection& compressed, std::uint64_t fileSize) {
    for (const DirectoryEntry& entry : entries) {
        // Section-0 entries are measured from the data offset to the file's end, which
        // readFileHeader kept within the file. Section-1 entries are measured against the
        // uncompressed length, or pass unmeasured when there is no reset table. Any other section
        // is refused.
        const bool inside = entry.section == 0
                                ? fits(entry.start, entry.length, fileSize - header.dataOffset)
                                : entry.section == 1 && (!compressed.uncompressedLength ||
                                                         fits(entry.start, entry.length,
                                                              *compressed.uncompressedLength));
        if (!inside) {
            broken(entry.name + " がデータの外を指しています");
        }
    }
}

}  // namespace

std::uint64_t ByteReader::number(std::size_t offset, std::size_t width) const {
    need(offset, width);
    std::uint64_t value = 0;
    // Little-endian: bytes are folded in from the highest offset down, so bytes 01 02 read as
    // 0x0201.
    for (std::size_t i = width; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(m_bytes[offset + i]);
    }
    return value;
}

std::int32_t ByteReader::signedNumber(std::size_t offset) const {
    // The 4 bytes are read unsigned and reinterpreted, so FF FF FF FF gives -1, which
    // readDirectoryLayout takes as no chunk.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number(offset, 4)));
}

std::uint64_t ByteReader::encodedInteger(std::size_t& offset, std::size_t end) const {
    std::uint64_t value = 0;
    // Big-endian 7-bit groups, where a byte with its high bit set continues: 81 00 gives 128. At
    // most 9 bytes (63 bits) are taken; an integer still continuing then, or one reaching end, is
    // refused.
    for (int length = 0; length < 9 && offset < end; ++length) {
        const auto byte = static_cast<unsigned char>(m_bytes[offset++]);
        value = (value << 7) | (byte & 0x7F);
        if (byte < 0x80) {
            return value;
        }
    }
    broken("ディレクトリの項目が途中で切れています");
}

std::string_view ByteReader::slice(std::size_t offset, std::uint64_t length) const {
    need(offset, length);
    return m_bytes.substr(offset, static_cast<std::size_t>(length));
}

void ByteReader::need(std::size_t offset, std::uint64_t length) const {
    if (!fits(offset, length, m_bytes.size())) {
        broken("ファイルの終わりを越えて読もうとしています");
    }
}

std::string HelpBytesInMemory::read(std::uint64_t offset, std::uint64_t length) const {
    // The range is copied into a new string; m_bytes is only viewed, so its owner must outlive
    // this object.
    if (!fits(offset, length, m_bytes.size())) {
        broken("ファイルが途中で切れています");
    }
    return std::string(
        m_bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
}

HelpBytesInFile::HelpBytesInFile(const std::filesystem::path& file)
    : m_file(file), m_in(file, std::ios::binary) {
    if (!m_in) {
        throw text::FileError(file, text::systemReason(errno));
    }
    // The size is taken once, by seeking to the end; tellg returns -1 when the stream cannot tell
    // it.
    m_in.seekg(0, std::ios::end);
    const std::streamoff end = m_in.tellg();
    if (end < 0) {
        throw text::FileError(file, "大きさがわかりません");
    }
    m_size = static_cast<std::uint64_t>(end);
}

std::string HelpBytesInFile::read(std::uint64_t offset, std::uint64_t length) const {
    if (!fits(offset, length, m_size)) {
        broken("ファイルが途中で切れています");
    }
    // The string is sized only after fits has compared length with the real size, so a damaged
    // header cannot make it allocate more than the file holds.
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // clear() resets any failure or end-of-file state an earlier read left, which would otherwise
    // make this seek and read fail.
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(offset));
    if (!m_in.read(bytes.data(), static_cast<std::streamsize>(length))) {
        throw text::FileError(m_file, "読み込めません");
    }
    return bytes;
}

std::vector<DirectoryEntry> readCompiledHelpDirectory(const HelpBytes& file) {
    const FileHeader header = readFileHeader(file);
    const std::string directoryBytes = file.read(header.directoryOffset, header.directoryLength);
    const ByteReader directory(directoryBytes);
    const DirectoryLayout layout = readDirectoryLayout(directory, header.directoryLength);
    std::vector<DirectoryEntry> entries = readChunks(directory, layout);
    // The compressed-section checks come after all chunks are read because the control data and
    // reset table are themselves directory entries.
    checkEntryBounds(entries, header, checkCompressedSection(file, header, entries), file.size());
    std::vector<DirectoryEntry> listed;
    // The views point into entries' names, which stay put because entries is not changed while
    // they are used; the first entry of each exact byte name is kept, in file order.
    std::unordered_set<std::string_view> names;
    for (DirectoryEntry& entry : entries) {
        if (names.insert(entry.name).second) {
            listed.push_back(entry);
        }
    }
    return listed;
}

}  // namespace corvinel::importer
