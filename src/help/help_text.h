#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvinel::help {

// The charset (an iconv name) a compiled help's texts are written in, by
// its language (LCID): the Windows code page of that language. Shift_JIS
// when the language is not given.
std::string charsetOfLanguage(std::uint32_t languageId);

// Text in a charset as UTF-8. Bytes the charset cannot read do not stop it:
// Shift_JIS keeps such a byte as it is; other text is then read as UTF-8
// when it is that, else byte by byte as Latin-1.
std::string decodeText(std::string_view bytes, const std::string& charset);

// Whether bytes are valid UTF-8 (ASCII is).
bool isUtf8(std::string_view bytes) noexcept;

// The charset a page is read with: its byte order mark's, else the one its
// meta element declares, else the help's.
std::string pageCharset(std::string_view page, const std::string& helpCharset);

// A page as UTF-8, read with pageCharset (a byte order mark is no text).
std::string decodePage(std::string_view page, const std::string& helpCharset);

// A file name inside a help for finding it as Windows does: "\" and "/"
// both separate, no empty or "." parts, ASCII letters lower-cased. UTF-8.
std::string nameKey(std::string_view utf8Name);

}  // namespace corvinel::help
