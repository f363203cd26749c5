#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::compile {

// Everything a captured tool wrote during one build, in arrival order: its
// standard output byte for byte, and each line of its standard error set in
// whole at the line boundary where it arrived, so that neither cuts into a
// line of the other. Error lines end with LF; their NULs are dropped, so they
// never end the text early.
class ToolOutput final {
  public:
    ToolOutput() = default;
    // Standard output only, as a tool without errors writes it.
    explicit ToolOutput(std::string_view output) : m_text(output) {}

    void clear();
    void addOutput(std::string_view bytes);
    void addErrors(std::string_view bytes);
    // The tool has ended: an error line without a line break counts too.
    void end();

    const std::string& text() const noexcept { return m_text; }
    // Whether the line that starts at this offset of text() came from
    // standard error.
    bool isErrorLine(std::size_t lineStart) const;

  private:
    std::size_t errorLinePlace() const;
    void insertErrorLine(std::string line);

    std::string m_text;
    std::string m_pendingErrors;                 // an error line still without its break
    std::vector<std::size_t> m_errorLineStarts;  // ascending
};

}  // namespace corvinel::compile
