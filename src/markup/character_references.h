#pragma once

#include <string>
#include <string_view>

namespace corvinel::markup {

// Shift_JIS text with its character references resolved, as a sitemap value
// written by a markup writer means it: the entities &amp; &lt; &gt; &quot;
// &apos; and the numeric references &#NN; and &#xHH;. A numeric reference to
// a character without a Shift_JIS form, or anything else that is not a
// complete reference, stays as it is written.
std::string decodeCharacterReferences(std::string_view sjis);

// The same for UTF-8 text, where every numeric reference to a character is
// resolved.
std::string decodeCharacterReferencesUtf8(std::string_view utf8);

}  // namespace corvinel::markup
