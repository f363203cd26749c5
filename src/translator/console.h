#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace corvinel::translator {

// Shift_JIS bytes of UTF-8 text (messages, paths and arguments of this
// process); text without a Shift_JIS form is passed on as it is.
std::string toSjis(std::string_view utf8);

// The progress lines on standard output: Shift_JIS, CR LF after each,
// flushed at once so a reader of the pipe sees them as they come.
class Console {
  public:
    explicit Console(std::ostream& out) : m_out(out) {}

    void line(std::string_view sjis);
    void message(std::string_view utf8) { line(toSjis(utf8)); }

  private:
    std::ostream& m_out;
};

}  // namespace corvinel::translator
