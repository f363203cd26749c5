/*
 * Checks decodeCharacterReferences. It replaces the named references amp, lt, gt, quot and apos
 * and decimal or hex numeric references, writing numeric ones in Shift_JIS, and keeps anything
 * else byte for byte.
 */
#include "markup/character_references.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace corvinel::markup {
namespace {

using testing::sjis;

TEST(DecodeCharacterReferences, ResolvesWhatAMarkupWriterEscapes) {
    const struct {
        std::string written;
        std::string meant;
    } cases[] = {
        {"Q&amp;A.htm", "Q&A.htm"},
        {"&lt;&gt;&quot;&apos;&amp;amp;", "<>\"'&amp;"},
        {"&#38;&#x3C;&#X3e;", "&<>"},
        {"&#x30BD;&#12477;", sjis("ソソ")},
        {sjis("ソ&amp;表"), sjis("ソ&表")},
        // Not references: kept as written.
        {"R&D; &AMP; &nbsp; &amp &#; &#x; &#12a; &#0; &#xD800; &#x110000;",
         "R&D; &AMP; &nbsp; &amp &#; &#x; &#12a; &#0; &#xD800; &#x110000;"},
        {"&#x1F600; has no Shift_JIS form", "&#x1F600; has no Shift_JIS form"},
        {"&#00000000000000000038;", "&#00000000000000000038;"},
        {"a&", "a&"},
        // "ヂノパ" has the trail bytes a, m, p: no entity name.
        {sjis("&ヂノパ;"), sjis("&ヂノパ;")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeCharacterReferences(c.written), c.meant) << c.written;
    }
}

}  // namespace
}  // namespace corvinel::markup
