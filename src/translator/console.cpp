/*
 * Picks the console's code set from the locale and moves text between it and Shift_JIS. Console
 * takes Shift_JIS pieces, turns them into UTF-8 only when the console is UTF-8, and ends each line
 * with CR LF. It flushes a line only when kFlushInterval has passed since the last flush, so a
 * burst of item lines shares one write. message() and flush() push the output at once and restart
 * that interval.
 */
#include "translator/console.h"

#include <langinfo.h>

#include "text/sjis.h"

namespace corvinel::translator {

namespace {

// Well inside the 50 ms at which the authoring program polls the pipe.
constexpr auto kFlushInterval = std::chrono::milliseconds(10);

}  // namespace

CodeSet codeSetOfLocale() {
    // nl_langinfo reports the locale chosen by setlocale; "UTF-8" and "UTF8" in any case count as
    // UTF-8, and every other name, the empty one included, means Shift_JIS.
    const std::string_view name = ::nl_langinfo(CODESET);
    return text::equalsIgnoreCase(name, "UTF-8") || text::equalsIgnoreCase(name, "UTF8")
               ? CodeSet::kUtf8
               : CodeSet::kShiftJis;
}

std::optional<std::string> sjisOfConsoleText(std::string_view text, CodeSet codeSet) {
    if (codeSet == CodeSet::kUtf8) {
        return text::utf8ToSjis(text);
    }
    return std::string(text);
}

void Console::line(std::initializer_list<std::string_view> sjisPieces) {
    for (const std::string_view piece : sjisPieces) {
        write(piece);
    }
    m_out.write("\r\n", 2);
    if (std::chrono::steady_clock::now() - m_lastFlush >= kFlushInterval) {
        flush();
    }
}

void Console::message(std::string_view utf8) {
    line(text::utf8ToSjisOrKeep(utf8));
    flush();
}

void Console::flush() {
    m_out.flush();
    m_lastFlush = std::chrono::steady_clock::now();
}

std::string Console::inCodeSet(std::string_view utf8) const {
    return m_codeSet == CodeSet::kUtf8 ? std::string(utf8) : text::utf8ToSjisOrKeep(utf8);
}

void Console::write(std::string_view sjis) {
    if (m_codeSet == CodeSet::kUtf8) {
        const std::string utf8 = text::sjisToUtf8(sjis);
        m_out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    } else {
        m_out.write(sjis.data(), static_cast<std::streamsize>(sjis.size()));
    }
}

}  // namespace corvinel::translator
