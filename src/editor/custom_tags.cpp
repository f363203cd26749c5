/*
 * Writes and reads the custom tag file and keeps the list that the custom tag dialog edits.
 * Parsing first drops empty lines, then works out for every line the next '-' line and the next
 * '/' line, so each entry's TagA and TagB are found by index lookups rather than rescans.
 * CustomTagList copies the clicked entry's texts, so they outlive later edits.
 */
#include "editor/custom_tags.h"

#include "text/files.h"
#include "text/lines.h"

namespace corvinel::editor {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kTagBLine = "-TagB";

void appendPlusLines(std::string& file, std::string_view text) {
    // Each line of the text is written as '+', then the line, then CR LF.
    text::forEachLine(text, [&file](std::string_view line) {
        file += '+';
        file += line;
        file += kLineBreak;
        return true;
    });
}

bool startsWith(std::string_view line, char c) {
    return !line.empty() && line.front() == c;
}

// For each line, the index of the first line at or after it that starts with
// c (lines.size() when none): one pass, so reading stays linear in the file.
std::vector<std::size_t> nextLineStartingWith(const text::Lines& lines, char c) {
    // One slot past the end holds the value lines.size(), so next[i + 1] is valid for the last
    // line. For example, the lines "/a", "+x", "-TagB", "+y", "/b" give next-dash [2, 2, 2, 5, 5,
    // 5].
    std::vector<std::size_t> next(lines.size() + 1, lines.size());
    for (std::size_t i = lines.size(); i-- > 0;) {
        next[i] = startsWith(lines[i], c) ? i : next[i + 1];
    }
    return next;
}

std::string plusLines(const text::Lines& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        if (startsWith(lines[i], '+')) {
            // The leading '+' is skipped, and lines in the range that do not start with '+' are
            // left out.
            text.append(lines[i], 1);
            text += kLineBreak;
        }
    }
    return text;
}

std::string withoutFinalLineBreak(const std::string& text) {
    return text.ends_with(kLineBreak) ? text.substr(0, text.size() - kLineBreak.size()) : text;
}

}  // namespace

std::string customTagsFileBytes(const std::vector<CustomTag>& tags) {
    std::string file;
    for (const CustomTag& tag : tags) {
        file += '/';
        file += tag.TagName;
        file += kLineBreak;
        appendPlusLines(file, tag.TagA);
        file += kTagBLine;
        file += kLineBreak;
        appendPlusLines(file, tag.TagB);
    }
    return file;
}

std::vector<CustomTag> parseCustomTags(std::string_view bytes) {
    text::Lines lines;
    text::forEachLine(bytes, [&lines](std::string_view line) {
        if (!line.empty()) {
            lines.emplace_back(line);
        }
        return true;
    });
    const std::vector<std::size_t> nextDash = nextLineStartingWith(lines, '-');
    const std::vector<std::size_t> nextSlash = nextLineStartingWith(lines, '/');
    std::vector<CustomTag> tags;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!startsWith(lines[i], '/')) {
            continue;
        }
        const std::size_t dash = nextDash[i + 1];
        CustomTag tag{lines[i].substr(1), plusLines(lines, i + 1, dash), {}};
        // Without a later '-' line, TagB stays empty.
        if (dash < lines.size()) {
            tag.TagB = plusLines(lines, dash + 1, nextSlash[dash + 1]);
        }
        tags.push_back(std::move(tag));
    }
    return tags;
}

std::vector<CustomTag> readCustomTagsFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = text::readFileIfExists(file);
    return bytes ? parseCustomTags(*bytes) : std::vector<CustomTag>();
}

void writeCustomTagsFile(const std::filesystem::path& file, const std::vector<CustomTag>& tags) {
    text::createFolders(file.parent_path());
    text::writeFileAtomic(file, customTagsFileBytes(tags));
}

void CustomTagList::replace(std::size_t index, CustomTag tag) {
    if (index < m_tags.size()) {
        m_tags[index] = std::move(tag);
    }
}

void CustomTagList::remove(std::size_t index) {
    if (index < m_tags.size()) {
        m_tags.erase(m_tags.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void CustomTagList::choose(std::size_t index) {
    // An index outside the list keeps the earlier choice.
    if (index < m_tags.size()) {
        m_chosenBefore = withoutFinalLineBreak(m_tags[index].TagA);
        m_chosenAfter = withoutFinalLineBreak(m_tags[index].TagB);
    }
}

}  // namespace corvinel::editor
