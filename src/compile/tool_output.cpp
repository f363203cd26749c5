/*
 * Merges a tool's standard output and standard error into one text. Output bytes are appended as
 * they come. Error bytes wait until a line break; each complete error line is then inserted before
 * any unfinished output line, and its start is recorded for isErrorLine's binary search. end()
 * flushes a last error line without a break, so it belongs after the tool has ended.
 */
#include "compile/tool_output.h"

#include <algorithm>
#include <utility>

namespace corvinel::compile {

void ToolOutput::clear() {
    m_text.clear();
    m_pendingErrors.clear();
    m_errorLineStarts.clear();
}

void ToolOutput::addOutput(std::string_view bytes) {
    m_text.append(bytes);
}

void ToolOutput::addErrors(std::string_view bytes) {
    m_pendingErrors.append(bytes);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = m_pendingErrors.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            break;
        }
        if (end + 1 == m_pendingErrors.size() && m_pendingErrors[end] == '\r') {
            break;  // its LF may still come
        }
        insertErrorLine(m_pendingErrors.substr(start, end - start));
        // Reading end + 1 is in range here, because a CR at the very end has already broken out
        // above.
        const bool crLf = m_pendingErrors[end] == '\r' && m_pendingErrors[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    m_pendingErrors.erase(0, start);
}

void ToolOutput::end() {
    if (m_pendingErrors.empty()) {
        return;
    }
    if (m_pendingErrors.ends_with('\r')) {
        m_pendingErrors.pop_back();
    }
    insertErrorLine(std::exchange(m_pendingErrors, {}));
}

bool ToolOutput::isErrorLine(std::size_t lineStart) const {
    return std::binary_search(m_errorLineStarts.begin(), m_errorLineStarts.end(), lineStart);
}

// After the last complete line: before a line of standard output that is
// still growing. A CR last counts as growing, since its LF may follow.
std::size_t ToolOutput::errorLinePlace() const {
    const std::size_t searchEnd = m_text.ends_with('\r') ? m_text.size() - 1 : m_text.size();
    if (searchEnd == 0) {
        return 0;
    }
    const std::size_t lastBreak = m_text.find_last_of("\r\n", searchEnd - 1);
    return lastBreak == std::string::npos ? 0 : lastBreak + 1;
}

void ToolOutput::insertErrorLine(std::string line) {
    std::erase(line, '\0');
    line += '\n';
    const std::size_t place = errorLinePlace();
    m_text.insert(place, line);
    // Text before place is never changed, so earlier recorded starts stay valid and each new start
    // is at least the last one.
    m_errorLineStarts.push_back(place);
}

}  // namespace corvinel::compile
