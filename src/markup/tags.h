#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace corvinel::markup {

// One start or end tag of HTML text. The text may be Shift_JIS: every byte
// the scanner looks for ('<', '>', '=', quotes, blanks) is below 0x40 and so
// never the second byte of a double-byte character.
struct Tag {
    std::string_view name;  // as written
    bool closing = false;   // "</name>"
    std::size_t begin = 0;  // offset of its '<'
    std::size_t end = 0;    // offset just after its '>'
    std::string_view attributes;
    std::size_t attributesOffset = 0;

    // The name compared without regard to case.
    bool is(std::string_view tagName) const noexcept;
};

struct AttributeValue {
    std::string_view value;  // as written, character references not resolved
    std::size_t offset = 0;  // where the value starts in the whole text
};

// The attribute's value (name compared without regard to case); an
// attribute without "=" has an empty value; none when the tag lacks it.
std::optional<AttributeValue> attribute(const Tag& tag, std::string_view name);

// Walks the tags of a text in order. Comments, declarations and processing
// instructions are passed over, and so is the content of script and style
// elements, which is no markup. A '<' that starts no tag is text.
class TagScanner {
  public:
    using TextSink = std::function<void(std::string_view)>;

    explicit TagScanner(std::string_view html) noexcept : m_html(html) {}

    std::optional<Tag> next() { return scan(nullptr); }
    // The same, handing the text before the tag (or before the end) to
    // onText, in pieces split where something was passed over.
    std::optional<Tag> next(const TextSink& onText) { return scan(&onText); }

  private:
    std::optional<Tag> scan(const TextSink* onText);
    std::size_t skipRawText(const Tag& tag) const noexcept;

    std::string_view m_html;
    std::size_t m_at = 0;
};

}  // namespace corvinel::markup
