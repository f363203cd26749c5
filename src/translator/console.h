#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

namespace corvinel::translator {

// Shift_JIS bytes of UTF-8 text (messages, paths and arguments of this
// process); text without a Shift_JIS form is passed on as it is.
std::string toSjis(std::string_view utf8);

// The progress lines on standard output: Shift_JIS, CR LF after each. Item
// lines reach a reader of the pipe within milliseconds, without a write for
// every line of a large project.
class Console {
  public:
    explicit Console(std::ostream& out) : m_out(out) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console() { m_out.flush(); }

    void line(std::string_view sjis);
    // A step's own message, sent at once: a long step may follow it.
    void message(std::string_view utf8);
    void flush();

  private:
    std::ostream& m_out;
    std::chrono::steady_clock::time_point m_lastFlush{};
};

}  // namespace corvinel::translator
