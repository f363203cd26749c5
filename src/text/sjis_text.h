#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace corvinel::text {

// Text as a project's files store it: Shift_JIS bytes. The model's text
// fields have this type so that UTF-8 from the system or the window never
// lands in them without a conversion: it is made only from bytes that are
// Shift_JIS already (read from a stored file, ASCII, or converted).
class SjisText {
  public:
    SjisText() = default;
    explicit SjisText(std::string sjisBytes) noexcept : m_bytes(std::move(sjisBytes)) {}
    explicit SjisText(std::string_view sjisBytes) : m_bytes(sjisBytes) {}
    explicit SjisText(const char* sjisBytes) : m_bytes(sjisBytes) {}

    // The program's own text, a UTF-8 literal; it always has a Shift_JIS form.
    static SjisText fromLiteral(std::string_view utf8);
    // Text from the system or typed: none when a character has no Shift_JIS form.
    static std::optional<SjisText> fromUtf8(std::string_view utf8);

    const std::string& bytes() const& noexcept { return m_bytes; }
    std::string bytes() && noexcept { return std::move(m_bytes); }
    operator std::string_view() const noexcept { return m_bytes; }
    std::string toUtf8() const;

    bool empty() const noexcept { return m_bytes.empty(); }
    std::size_t size() const noexcept { return m_bytes.size(); }
    void clear() noexcept { m_bytes.clear(); }

    friend bool operator==(const SjisText&, const SjisText&) = default;
    friend bool operator==(const SjisText& text, std::string_view sjisBytes) noexcept {
        return text.m_bytes == sjisBytes;
    }

  private:
    std::string m_bytes;
};

// Writes the bytes as they are, for test and log output.
std::ostream& operator<<(std::ostream& out, const SjisText& text);

}  // namespace corvinel::text
