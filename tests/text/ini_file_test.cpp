/*
 * Tests IniFile's parsing rules, its integer and boolean reads with defaults, and its
 * serialization after writes. Section and key names are trimmed and matched without regard to
 * ASCII case, and the first occurrence of a key wins. Comments and lines before any section are
 * ignored. Reads and writes both go through section and key names, and serialize rewrites the
 * sections in their original order with CRLF line ends.
 */
#include "text/ini_file.h"

#include <gtest/gtest.h>

namespace corvinel::text {
namespace {

// Lines may end in CRLF, LF or a lone CR; the "Other" section mixes all three, so N and M must
// come apart at the bare CR.
TEST(IniFile, ReadsByTheLineRules) {
    const auto ini = IniFile::parse(
        "ignored=before any section\r\n"
        "  [ Project ]  \r\n"
        "; a comment=1\r\n"
        "\r\n"
        "  Title = My help  \r\n"
        "title=second occurrence\r\n"
        "Expr=a=b\r\n"
        "[Other]\n"
        "N=0x10\rM=-12\r\nBad=12abc\r\nNoEquals\r\n");
    // Both names are trimmed and compared ignoring case, and the first Title wins over the later
    // lowercase one.
    EXPECT_EQ(ini.value("project", "TITLE"), "My help");
    // Only the first '=' separates key from value, so "a=b" survives whole.
    EXPECT_EQ(ini.value("Project", "Expr"), "a=b");
    EXPECT_FALSE(ini.value("Project", "ignored"));
    EXPECT_FALSE(ini.value("Project", "; a comment"));
    // "0x10" reads as hex 16, while "12abc" has trailing letters and returns the default 7,
    // exactly as a missing key does.
    EXPECT_EQ(ini.readInteger("Other", "N", 7), 16);
    EXPECT_EQ(ini.readInteger("Other", "M", 7), -12);
    EXPECT_EQ(ini.readInteger("Other", "Bad", 7), 7);
    EXPECT_EQ(ini.readInteger("Other", "Missing", 7), 7);
    EXPECT_EQ(ini.readString("Missing", "x", "dflt"), "dflt");
}

// A value counts as true when it parses to a non-zero integer, hex and negatives included; "yes"
// is no integer, so the caller's default comes back either way.
TEST(IniFile, BooleansAreIntegers) {
    const auto ini = IniFile::parse("[S]\r\nA=0\r\nB=1\r\nC=0x10\r\nD=yes\r\nE=-1\r\n");
    EXPECT_FALSE(ini.readBool("S", "A", true));
    EXPECT_TRUE(ini.readBool("S", "B", false));
    EXPECT_TRUE(ini.readBool("S", "C", false));
    EXPECT_FALSE(ini.readBool("S", "D", false));
    EXPECT_TRUE(ini.readBool("S", "D", true));
    EXPECT_TRUE(ini.readBool("S", "E", false));
}

TEST(IniFile, RewriteKeepsOrderAndDropsCommentsAndEmptyLines) {
    auto ini = IniFile::parse(
        "; header comment\r\n"
        "[Project]\r\n"
        "Extra=kept\r\n"
        "Title=old\r\n"
        "\r\n"
        "[Mine]\r\n"
        "K=v\r\n");
    ini.writeString("project", "TITLE", "new");
    ini.writeInteger("Project", "HelpType", 3);
    ini.writeBool("Added", "Flag", true);
    // The header comment and the blank line vanish. Title keeps its place and its stored spelling
    // while taking the new value. A new key goes at the end of its section and a new section at
    // the end of the file, and every section is followed by one empty line.
    EXPECT_EQ(ini.serialize(),
              "[Project]\r\nExtra=kept\r\nTitle=new\r\nHelpType=3\r\n\r\n"
              "[Mine]\r\nK=v\r\n\r\n"
              "[Added]\r\nFlag=1\r\n\r\n");
}

// Case folding touches only single-byte characters, so the trail bytes 0x41 and 0x61 still keep
// two double-byte names apart.
TEST(IniFile, JapaneseNamesCompareExactlyOutsideAscii) {
    // "ア"=83 41 and "ッ"=83 61 differ only in a second byte that looks like a letter.
    auto ini = IniFile::parse("[HotKey]\r\n\x83\x41=Ctrl+A\r\n");
    EXPECT_FALSE(ini.value("hotkey", "\x83\x61"));
    EXPECT_EQ(ini.value("hotkey", "\x83\x41"), "Ctrl+A");
}

TEST(IniFile, IntegerEdges) {
    const auto ini = IniFile::parse(
        "[S]\r\nMax=2147483647\r\nOver=2147483648\r\nMin=-2147483648\r\nHex=0xFFFFFFFF\r\n"
        "Blank=\r\nPlus=+5\r\nHexBad=0x\r\n");
    EXPECT_EQ(ini.readInteger("S", "Max", 0), 2147483647);
    // Values are 32-bit: 2147483648 overflows and gives the default, while hex 0xFFFFFFFF wraps to
    // -1 below.
    EXPECT_EQ(ini.readInteger("S", "Over", 1), 1);
    EXPECT_EQ(ini.readInteger("S", "Min", 0), INT32_MIN);
    EXPECT_EQ(ini.readInteger("S", "Hex", 0), -1);
    EXPECT_EQ(ini.readInteger("S", "Blank", 9), 9);
    // A leading '+' is accepted, but a bare "0x" or an empty value is not.
    EXPECT_EQ(ini.readInteger("S", "Plus", 0), 5);
    EXPECT_EQ(ini.readInteger("S", "HexBad", 4), 4);
}

}  // namespace
}  // namespace corvinel::text
