#include "core/contents_store.h"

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
    text::appendLine(out, "1:" + item.Name);
    text::appendLine(out, "2:" + item.KeyWord);
    text::appendLine(out, "3:" + item.FileName);
    text::appendLine(out, "4:" + item.Context);
    text::appendLine(out, "5:" + std::to_string(item.Kind));
    text::appendLine(out, "6:" + std::to_string(item.ImageIndex));
    text::appendLine(out, "7:" + item.ContextNumber);
    text::appendLine(out, std::string("8:") + flag(item.BookEdit));
    text::appendLine(out, std::string("9:") + flag(item.NoWYSIWYG));
    text::appendLine(out, kRecordEnd);
}

// A node without a file name (only a hand-made "Contents.tdb" has one) has no
// topic file to write.
void saveTopicFile(const TreeNode& node, const std::filesystem::path& projectFolder) {
    if (node.item().FileName.empty()) {
        return;
    }
    const auto file = text::resolveStoredName(projectFolder, node.item().FileName);
    const std::string current = text::readFile(file);
    text::writeFileIfChanged(file, topicFileWithBody(current, node.item().Body), current);
}

void parseRecords(ContentTree& tree, std::string_view bytes,
                  const std::filesystem::path& contentsFile, const TopicBodyReader& readBody) {
    TreeBuilder builder(tree);
    // A refused name is shown where it stands in the file.
    const auto readBodyAt = [&](const std::string& fileName, std::size_t line) {
        try {
            return readBody(fileName);
        } catch (const text::UnsafeNameError& error) {
            throw text::UnsafeNameError(contentsFile, error.what(), line);
        }
    };
    std::optional<TTopicItem> record;
    std::size_t lineNumber = 0;
    for (const auto& line : text::splitLines(bytes)) {
        ++lineNumber;
        if (text::equalsIgnoreCase(line, kRecordStart)) {
            record.emplace();  // a record still open is dropped
            continue;
        }
        if (!record) {
            continue;
        }
        if (line == kRecordEnd) {
            builder.attach(std::move(*record));
            record.reset();
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const int key =
            requireInteger(std::string_view(line).substr(0, colon), contentsFile, lineNumber);
        std::string value = line.substr(colon + 1);
        TTopicItem& item = *record;
        switch (key) {
            case 0:
                builder.setLevel(requireInteger(value, contentsFile, lineNumber));
                break;
            case 1:
                item.Name = std::move(value);
                break;
            case 2:
                item.KeyWord = std::move(value);
                break;
            case 3:
                // An empty name is a node without a topic file, as when the
                // line is missing: the save writes "3:" for both.
                if (!value.empty()) {
                    item.Body = readBodyAt(value, lineNumber);
                }
                item.FileName = std::move(value);
                break;
            case 4:
                item.Context = std::move(value);
                break;
            case 5:
                item.Kind = static_cast<std::uint8_t>(integerOr(value, 0));
                item.ImageIndex = item.Kind != kHeader ? kTopicImage : kHeaderImage;
                break;
            case 6:
                item.ImageIndex = integerOr(value, 0);
                break;
            case 7:
                item.ContextNumber = std::move(value);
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
}

}  // namespace

ContentsFormatError::ContentsFormatError(const std::filesystem::path& file, std::size_t line,
                                         const std::string& value)
    : FileError(file, "'" + text::sjisToUtf8(value) + "' は有効な整数ではありません", line) {}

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
    parseContents(tree, *bytes, contentsFile, [&projectFolder](const std::string& fileName) {
        return readTopicBody(text::resolveStoredName(projectFolder, fileName));
    });
}

void parseContents(ContentTree& tree, std::string_view bytes,
                   const std::filesystem::path& contentsFile, const TopicBodyReader& readBody) {
    // Built apart and handed over in one reset; a failure hands over what was read.
    ContentTree built;
    try {
        parseRecords(built, bytes, contentsFile, readBody);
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

void saveContents(const ContentTree& tree, const std::filesystem::path& projectFolder) {
    std::string contents;
    contents.reserve(tree.size() * 160);
    tree.forEachWithLevel([&](const TreeNode& node, int level) {
        appendRecord(contents, node, level);
        saveTopicFile(node, projectFolder);
    });
    const auto file = projectFolder / kContentsFileName;
    const auto current = text::readFileIfExists(file);
    text::writeFileIfChanged(file, contents,
                             current ? std::optional<std::string_view>(*current) : std::nullopt);
}

}  // namespace corvinel::core
