#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::editor {

// One snippet of the custom tag list: Shift_JIS texts, line breaks CR LF.
struct CustomTag {
    std::string TagName;
    std::string TagA;  // goes before the selection
    std::string TagB;  // goes after it

    bool operator==(const CustomTag&) const = default;
};

// CustomTags.tag: per entry "/" + name, "+" + each line of TagA, "-TagB",
// "+" + each line of TagB; CR LF after every line.
std::string customTagsFileBytes(const std::vector<CustomTag>& tags);

// The file as the program has always read it: empty lines are skipped; an
// entry's TagA gathers the "+" lines up to the next "-" line, its TagB those
// after that line up to the next "/" line, each ended by CR LF. So an entry
// that lost its "-TagB" line takes the following entries' "+" lines.
std::vector<CustomTag> parseCustomTags(std::string_view bytes);

// No file: no entries. Other failures throw text::FileError.
std::vector<CustomTag> readCustomTagsFile(const std::filesystem::path& file);
// Replaces the file whole and atomically, so a failed write keeps the old
// list; the folder is made. Throws text::FileError naming the file.
void writeCustomTagsFile(const std::filesystem::path& file, const std::vector<CustomTag>& tags);

// The custom tag dialog's list and the texts of the entry clicked last; the
// chosen texts stay when that entry is edited or deleted afterwards.
class CustomTagList final {
  public:
    explicit CustomTagList(std::vector<CustomTag> tags = {}) : m_tags(std::move(tags)) {}

    const std::vector<CustomTag>& tags() const noexcept { return m_tags; }
    void add(CustomTag tag) { m_tags.push_back(std::move(tag)); }
    // An index outside the list changes nothing.
    void replace(std::size_t index, CustomTag tag);
    void remove(std::size_t index);

    // The entry is clicked: its texts without one final CR LF.
    void choose(std::size_t index);
    const std::string& chosenBefore() const noexcept { return m_chosenBefore; }
    const std::string& chosenAfter() const noexcept { return m_chosenAfter; }

  private:
    std::vector<CustomTag> m_tags;
    std::string m_chosenBefore;
    std::string m_chosenAfter;
};

}  // namespace corvinel::editor
