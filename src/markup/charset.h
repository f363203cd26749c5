#pragma once

#include <string>
#include <string_view>

namespace corvinel::markup {

// The charset a page's meta element declares before its body: charset="X",
// or the one inside http-equiv's content ("text/html; charset=X"); empty
// when it declares none.
std::string declaredCharset(std::string_view html);

// Whether a charset name means Shift_JIS (code page 932), in any of the
// spellings pages use.
bool isShiftJisName(std::string_view charset);

}  // namespace corvinel::markup
