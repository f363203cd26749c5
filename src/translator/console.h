#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace corvinel::translator {

// The code set of the console: the arguments arrive in it and the printed
// text leaves in it. UTF-8 locales are UTF-8; every other code set (C,
// CP932, SHIFT_JIS …) carries Shift_JIS bytes unchanged, so a caller that
// means Shift_JIS gets exactly its bytes.
enum class CodeSet { kShiftJis, kUtf8 };

// The code set of the locale, after setlocale(LC_ALL, "").
CodeSet codeSetOfLocale();

// The Shift_JIS bytes of console text; none when UTF-8 text has no
// Shift_JIS form. Shift_JIS text is never read as UTF-8, even when its
// bytes would be valid UTF-8 ("ﾎｱ" is CE B1, UTF-8 "α").
std::optional<std::string> sjisOfConsoleText(std::string_view text, CodeSet codeSet);

// The progress lines on standard output, CR LF after each. Item lines reach
// a reader of the pipe within milliseconds, without a write for every line
// of a large project.
class Console {
  public:
    Console(std::ostream& out, CodeSet codeSet) : m_out(out), m_codeSet(codeSet) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console() { m_out.flush(); }

    // A line of Shift_JIS pieces.
    void line(std::string_view sjis) { line({sjis}); }
    void line(std::initializer_list<std::string_view> sjisPieces);
    // A step's own message, sent at once: a long step may follow it.
    void message(std::string_view utf8);
    void flush();

    // UTF-8 text (an error message) in the console's code set.
    std::string inCodeSet(std::string_view utf8) const;

  private:
    void write(std::string_view sjis);

    std::ostream& m_out;
    CodeSet m_codeSet;
    std::chrono::steady_clock::time_point m_lastFlush{};
};

}  // namespace corvinel::translator
