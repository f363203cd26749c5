#pragma once

#include <string>
#include <string_view>

namespace corvinel::editor {

// Text of the edit or source pane (UTF-8) as the Shift_JIS of a stored body.
// Input methods on Linux type a few characters in their JIS form, which code
// page 932 lacks ("〜" as WAVE DASH, "‖", "−", "¢", "£", "¬"): they get the
// bytes of the code page's form of the same character. Characters without a
// Shift_JIS form become numeric character references, so nothing typed is lost.
std::string paneTextToSjis(std::string_view utf8);

// Lines (CR LF) without the spaces and tabs at their ends, as the source pane
// gives its text up: blanks nobody sees should not make a topic file differ.
std::string withoutTrailingBlanks(std::string_view lines);

}  // namespace corvinel::editor
