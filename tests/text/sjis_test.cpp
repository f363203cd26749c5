#include "text/sjis.h"
#include "text/sjis_text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace corvinel::text {
namespace {

// "ソ" and "表" end in the byte 0x5C ("\").
constexpr std::string_view kSoHyou = "\x83\x5C\x95\x5C";

TEST(Sjis, WalksCharactersNotBytes) {
    // "ソ", "a", "表", then a lead byte with nothing after it.
    const std::string text =
        std::string(kSoHyou.substr(0, 2)) + "a" + std::string(kSoHyou.substr(2)) + "\x81";
    std::vector<std::string> bytes;
    std::vector<std::size_t> offsets;
    std::vector<bool> doubleByte;
    for (const SjisCharacter c : SjisCharacters(text)) {
        bytes.emplace_back(c.bytes);
        offsets.push_back(c.offset);
        doubleByte.push_back(c.isDoubleByte());
    }
    EXPECT_EQ(bytes, (std::vector<std::string>{"\x83\x5C", "a", "\x95\x5C", "\x81"}));
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 2, 3, 5}));
    EXPECT_EQ(doubleByte, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(std::distance(SjisCharacters("").begin(), SjisCharacters("").end()), 0);
}

TEST(Sjis, DecodesAndEncodesJapanese) {
    EXPECT_EQ(sjisToUtf8(kSoHyou), "ソ表");
    EXPECT_EQ(utf8ToSjis("ソ表"), std::string(kSoHyou));
    EXPECT_EQ(sjisToUtf8("abc"), "abc");
}

TEST(Sjis, KeepsBytesThatAreNoShiftJis) {
    // A lone lead byte at the end and an undefined byte 0xA0 between text.
    EXPECT_EQ(sjisToUtf8("a\xA0\x83\x5C\x81"), "a\xA0ソ\x81");
    // A lead byte before a byte that ends no character stands alone.
    EXPECT_EQ(sjisToUtf8("\x83\n\x85\x40"), "\x83\n\x85@");
}

// Decoding goes by a table: every character decodes as iconv's CP932 does.
TEST(Sjis, DecodesEveryCharacterAsCodePage932) {
    for (unsigned lead = 0x80; lead < 0x100; ++lead) {
        std::string pairs;
        std::string expected;
        for (unsigned trail = 0x40; trail < 0x100; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            if (const auto utf8 = toUtf8From(pair, "CP932"); utf8 && isLeadByte(lead)) {
                pairs += pair;
                expected += *utf8;
            }
        }
        EXPECT_EQ(sjisToUtf8(pairs), expected) << lead;
        const std::string single(1, static_cast<char>(lead));
        EXPECT_EQ(sjisToUtf8(single), toUtf8From(single, "CP932").value_or(single)) << lead;
    }
}

TEST(Sjis, RefusesWhatHasNoShiftJisForm) {
    EXPECT_FALSE(utf8ToSjis("😀").has_value());
    EXPECT_FALSE(utf8ToSjis("\xFF").has_value());
}

// Text from the system or the window is UTF-8: the model's text takes it only
// through a conversion, never by assignment.
static_assert(!std::is_convertible_v<std::string, SjisText>);
static_assert(!std::is_convertible_v<const char*, SjisText>);

TEST(Sjis, StoredTextIsMadeFromUtf8OnlyWhereEveryCharacterHasAForm) {
    const auto stored = SjisText::fromUtf8("ソ表");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bytes(), kSoHyou);
    EXPECT_EQ(stored->toUtf8(), "ソ表");
    EXPECT_EQ(SjisText::fromLiteral("ソ表"), *stored);
    EXPECT_FALSE(SjisText::fromUtf8("ソ😀").has_value());
}

TEST(Sjis, CaseFoldingLeavesSecondBytesAlone) {
    EXPECT_TRUE(equalsIgnoreCase("Project", "PROJECT"));
    // 0x83 0x41 is "ア"; 0x83 0x61 is "ッ": a naive fold would call them equal.
    EXPECT_FALSE(equalsIgnoreCase("\x83\x41", "\x83\x61"));
    EXPECT_EQ(toLowerAscii("AB\x83\x41"), "ab\x83\x41");
    EXPECT_FALSE(equalsIgnoreCase("a", "ab"));
}

TEST(Sjis, IgnoringCaseSetKeepsOneOfEachNameUpToAsciiCase) {
    std::unordered_set<std::string, IgnoringCaseHash, IgnoringCaseEqual> names;
    EXPECT_TRUE(names.emplace("Html\\Page.HTM").second);
    EXPECT_FALSE(names.emplace("html\\page.htm").second);
    // "ア" (0x83 0x41) and "ッ" (0x83 0x61) differ only in a second byte.
    EXPECT_TRUE(names.emplace("\x83\x41.htm").second);
    EXPECT_TRUE(names.emplace("\x83\x61.htm").second);
    EXPECT_EQ(names.count(std::string_view("HTML\\PAGE.htm")), 1u);
}

TEST(Sjis, EndsWithLooksAtCharactersNotBytes) {
    EXPECT_TRUE(endsWithAsciiChar("[x]", ']'));
    // "ゾ" is 0x83 0x5D: its second byte is "]" but the character is not.
    EXPECT_FALSE(endsWithAsciiChar("[\x83\x5D", ']'));
    EXPECT_FALSE(endsWithAsciiChar("", ']'));
}

TEST(Sjis, ReplacesMarkersWithoutRegardToCaseOnCharacterBoundariesOnly) {
    EXPECT_EQ(replaceIgnoringCase("a<!--%tiptitle%-->b<!--%TipTitle%-->", "<!--%TipTitle%-->", "T"),
              "aTbT");
    // "ャ" is 0x83 0x83 and "ア" 0x83 0x41: the "A" inside must not match.
    EXPECT_EQ(replaceIgnoringCase("\x83\x41\x83\x83"
                                  "A",
                                  "A", "x"),
              "\x83\x41\x83\x83x");
    EXPECT_EQ(replaceIgnoringCase("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceIgnoringCase("keep", "", "x"), "keep");
}

TEST(Sjis, MarkupKeepsCharactersWithoutShiftJisFormAsReferencesAndListsThem) {
    // U+1F600 and U+00A9 have no code-page-932 form; "ソ" has one.
    const SjisMarkup converted = utf8ToSjisMarkup(
        "ソ\xF0\x9F\x98\x80"
        "a\xC2\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(converted.sjis, std::string(kSoHyou.substr(0, 2)) + "&#128512;a&#169;&#128512;");
    EXPECT_EQ(converted.referenced, (std::vector<std::string>{"\xF0\x9F\x98\x80", "\xC2\xA9"}));
    // A byte that is no UTF-8 is not dropped either.
    EXPECT_EQ(utf8ToSjisMarkup("a\xFF"
                               "b")
                  .sjis,
              "a&#65533;b");
}

TEST(Sjis, DecodesNamedEncodingsAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(toUtf8From("\xA5\xBD", "EUC-JP"), "ソ");
    EXPECT_EQ(toUtf8From("caf\xE9", "ISO-8859-1"), "café");
    EXPECT_FALSE(toUtf8From("\xFF", "UTF-8"));
    EXPECT_FALSE(toUtf8From("abc", "no-such-encoding"));
}

}  // namespace
}  // namespace corvinel::text
