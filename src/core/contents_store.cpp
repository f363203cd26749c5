#include "core/contents_store.h"

#include <algorithm>
#include <charconv>

#include "core/topic_file.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/lines.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::core {

namespace {

constexpr std::string_view kRecordStart = "!!!";
constexpr std::string_view kRecordEnd = "!!!!";

// Where a record read from the file goes in the tree.
class TreeBuilder {
  public:
    explicit TreeBuilder(ContentTree& tree) : m_tree(tree) {}

    void setLevel(int level) noexcept { m_currentLevel = level; }

    void attach(TTopicItem item) {
        // The writer never stores a negative level; read one as a root.
        const int level = m_currentLevel < 0 ? 0 : m_currentLevel;
        TreeNode* parent = nullptr;
        int treeLevel = 0;
        if (m_last != nullptr) {
            if (level > m_previousLevel) {
                parent = m_last;  // one level deeper at most
                treeLevel = m_lastTreeLevel + 1;
            } else {
                // Climb from where the last node really is in the tree.
                TreeNode* sibling = m_last;
                treeLevel = m_lastTreeLevel;
                for (; treeLevel > level; --treeLevel) {
                    sibling = sibling->parent();
                }
                parent = sibling->parent();
            }
        }
        TreeNode& node = m_tree.appendChild(parent, std::move(item));
        m_last = &node;
        m_lastTreeLevel = treeLevel;
        m_previousLevel = level;
    }

  private:
    ContentTree& m_tree;
    TreeNode* m_last = nullptr;
    int m_lastTreeLevel = 0;  // the last node's level in the tree
    int m_previousLevel = 0;  // the level the file gave it
    int m_currentLevel = 0;
};

std::int32_t integerOr(std::string_view text, std::int32_t fallback) {
    return text::parseInteger(text).value_or(fallback);
}

// A record line's key or level: anything but an integer stops the load.
int requireInteger(std::string_view text, const std::filesystem::path& file,
                   std::size_t lineNumber) {
    const auto value = text::parseInteger(text);
    if (!value) {
        throw ContentsFormatError(file, lineNumber, std::string(text));
    }
    return *value;
}

void appendRecord(std::string& out, const TreeNode& node, int level) {
    const TTopicItem& item = node.item();
    const auto flag = [](bool value) { return value ? "-1" : "0"; };
    text::appendLine(out, kRecordStart);
    text::appendLine(out, "0:" + std::to_string(level));
    text::appendLine(out, "1:" + item.Name.bytes());
    text::appendLine(out, "2:" + item.KeyWord.bytes());
    text::appendLine(out, "3:" + item.FileName.bytes());
    text::appendLine(out, "4:" + item.Context.bytes());
    text::appendLine(out, "5:" + std::to_string(item.Kind));
    text::appendLine(out, "6:" + std::to_string(item.ImageIndex));
    text::appendLine(out, "7:" + item.ContextNumber.bytes());
    text::appendLine(out, std::string("8:") + flag(item.BookEdit));
    text::appendLine(out, std::string("9:") + flag(item.NoWYSIWYG));
    text::appendLine(out, kRecordEnd);
}

// A node without a file name (only a hand-made "Contents.tdb" has one) has no
// topic file to write.
void saveNodeFile(const TreeNode& node, const text::ContainingFolder& project,
                  text::StagedFiles& staged, std::vector<std::filesystem::path>& madeAnew) {
    if (!node.item().FileName.empty() && saveTopicFile(project, node.item(), &staged)) {
        madeAnew.push_back(text::resolveStoredName(project.folder(), node.item().FileName));
    }
}

// Another editor's UTF-8 or UTF-16: read as Shift_JIS it would look like no
// records at all. Returns the line of the first sign, or 0.
std::size_t foreignEncodingLine(std::string_view bytes) {
    if (text::byteOrderMarkEncoding(bytes)) {
        return 1;
    }
    const std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos) {
        return 0;
    }
    return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + nul, '\n'));
}

bool isFieldLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    return colon != std::string_view::npos && text::parseInteger(line.substr(0, colon));
}

// A record being read, with the keys that say which node it is.
struct OpenRecord {
    TTopicItem item;
    std::size_t startLine = 0;
    bool hasLevel = false;
    bool hasName = false;
    bool hasFileName = false;

    // A record cut after these still names its node; its other fields keep
    // their defaults.
    bool identityWhole() const noexcept { return hasLevel && hasName && hasFileName; }
};

class RecordReader {
  public:
    RecordReader(ContentTree& tree, const std::filesystem::path& contentsFile,
                 const TopicBodyReader& readBody)
        : m_builder(tree), m_contentsFile(contentsFile), m_readBody(readBody) {}

    void read(std::string_view bytes) {
        if (const std::size_t line = foreignEncodingLine(bytes)) {
            throw ContentsFormatError(
                m_contentsFile, line,
                ContentsFormatError::Reason{"Shift_JIS 以外の文字コード（UTF-8 や UTF-16 "
                                            "など）で保存されているため読めません"});
        }
        for (const auto& line : text::splitLines(bytes)) {
            ++m_lineNumber;
            readLine(line);
        }
        if (m_record) {
            closeCutRecord();
        }
        if (!bytes.empty() && m_recordsRead == 0) {
            throw ContentsFormatError(
                m_contentsFile, 0,
                ContentsFormatError::Reason{"項目が1つもありません（内容が壊れています）"});
        }
    }

  private:
    void readLine(const std::string& line) {
        if (text::equalsIgnoreCase(line, kRecordStart)) {
            if (m_record) {
                closeCutRecord();
            }
            m_record.emplace();
            m_record->startLine = m_lineNumber;
            return;
        }
        if (!m_record) {
            // Text between records carries nothing, but a field there is a
            // record whose start line was damaged.
            if (isFieldLine(line)) {
                throw ContentsFormatError(
                    m_contentsFile, m_lineNumber,
                    ContentsFormatError::Reason{"項目の始まり（!!!）のない行があります"});
            }
            return;
        }
        if (line == kRecordEnd) {
            attachRecord();
            return;
        }
        readField(line);
    }

    void readField(const std::string& line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            return;
        }
        const int key =
            requireInteger(std::string_view(line).substr(0, colon), m_contentsFile, m_lineNumber);
        std::string value = line.substr(colon + 1);
        OpenRecord& record = *m_record;
        TTopicItem& item = record.item;
        switch (key) {
            case 0:
                m_builder.setLevel(requireInteger(value, m_contentsFile, m_lineNumber));
                record.hasLevel = true;
                break;
            case 1:
                item.Name = text::SjisText(std::move(value));
                record.hasName = true;
                break;
            case 2:
                item.KeyWord = text::SjisText(std::move(value));
                break;
            case 3:
                // An empty name is a node without a topic file, as when the
                // line is missing: the save writes "3:" for both.
                if (!value.empty()) {
                    item.Body = text::SjisText(readBodyAt(value));
                }
                item.FileName = text::SjisText(std::move(value));
                record.hasFileName = true;
                break;
            case 4:
                item.Context = text::SjisText(std::move(value));
                break;
            case 5:
                item.Kind = static_cast<TopicKind>(static_cast<std::uint8_t>(integerOr(value, 0)));
                item.ImageIndex = item.Kind != kHeader ? kTopicImage : kHeaderImage;
                break;
            case 6:
                item.ImageIndex = integerOr(value, 0);
                break;
            case 7:
                item.ContextNumber = text::SjisText(std::move(value));
                break;
            case 8:
                item.BookEdit = parseBooleanText(value).value_or(false);
                break;
            case 9:
                item.NoWYSIWYG = parseBooleanText(value).value_or(false);
                break;
            default:
                break;
        }
    }

    // A refused name is shown where it stands in the file.
    std::string readBodyAt(const std::string& fileName) {
        try {
            return m_readBody(fileName);
        } catch (const text::UnsafeNameError& error) {
            throw text::UnsafeNameError(m_contentsFile, error.what(), m_lineNumber);
        }
    }

    void attachRecord() {
        m_builder.attach(std::move(m_record->item));
        m_record.reset();
        ++m_recordsRead;
    }

    // A record without its end line: kept when it still names its node,
    // otherwise the load stops so that no save drops it.
    void closeCutRecord() {
        if (!m_record->identityWhole()) {
            throw ContentsFormatError(
                m_contentsFile, m_record->startLine,
                ContentsFormatError::Reason{"この行から始まる項目が途中で切れています"});
        }
        attachRecord();
    }

    TreeBuilder m_builder;
    const std::filesystem::path& m_contentsFile;
    const TopicBodyReader& m_readBody;
    std::optional<OpenRecord> m_record;
    std::size_t m_lineNumber = 0;
    std::size_t m_recordsRead = 0;
};

}  // namespace

ContentsFormatError::ContentsFormatError(const std::filesystem::path& file, std::size_t line,
                                         const std::string& value)
    : FileError(file, "'" + text::sjisToUtf8(value) + "' は有効な整数ではありません", line) {}

ContentsFormatError::ContentsFormatError(const std::filesystem::path& file, std::size_t line,
                                         Reason reason)
    : FileError(file, std::move(reason.text), line) {}

std::optional<bool> parseBooleanText(std::string_view text) {
    if (const auto integer = text::parseInteger(text)) {
        return *integer != 0;
    }
    // Plain decimal notation only: no "nan", "inf" or exponents.
    const bool decimal =
        !text.empty() && text.find_first_not_of("+-.0123456789") == std::string_view::npos;
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
    if (decimal && error == std::errc{} && stop == end) {
        return number != 0.0;
    }
    if (text::equalsIgnoreCase(text, "True")) {
        return true;
    }
    if (text::equalsIgnoreCase(text, "False")) {
        return false;
    }
    return std::nullopt;
}

void loadContents(ContentTree& tree, const std::filesystem::path& contentsFile,
                  const std::filesystem::path& projectFolder) {
    const auto bytes = text::readFileIfExists(contentsFile);
    if (!bytes) {
        tree.clear();
        return;
    }
    const text::ContainingFolder project(projectFolder);
    parseContents(tree, *bytes, contentsFile, [&project](const std::string& fileName) {
        return readTopicBody(project, fileName);
    });
}

void parseContents(ContentTree& tree, std::string_view bytes,
                   const std::filesystem::path& contentsFile, const TopicBodyReader& readBody) {
    // Built apart and handed over in one reset; a failure hands over what was read.
    ContentTree built;
    try {
        RecordReader(built, contentsFile, readBody).read(bytes);
    } catch (...) {
        tree.takeNodesOf(built);
        throw;
    }
    tree.takeNodesOf(built);
}

std::string serializeContents(const ContentTree& tree) {
    std::string out;
    out.reserve(tree.size() * 160);
    tree.forEachWithLevel(
        [&out](const TreeNode& node, int level) { appendRecord(out, node, level); });
    return out;
}

std::vector<std::filesystem::path> saveContents(const ContentTree& tree,
                                                const std::filesystem::path& projectFolder) {
    std::string contents;
    contents.reserve(tree.size() * 160);
    const text::ContainingFolder project(projectFolder);
    // Everything is written before anything is replaced, so a full disk
    // leaves the project as it was saved last.
    text::StagedFiles topics;
    std::vector<std::filesystem::path> madeAnew;
    tree.forEachWithLevel([&](const TreeNode& node, int level) {
        appendRecord(contents, node, level);
        saveNodeFile(node, project, topics, madeAnew);
    });
    const auto file = projectFolder / kContentsFileName;
    const auto current = text::readFileIfExists(file);
    text::StagedFiles records;
    if (!current || *current != contents) {
        records.stage(file, contents);
    }
    // The topic files reach the disk before the records that list them.
    topics.commit();
    records.commit();
    return madeAnew;
}

}  // namespace corvinel::core
