#include "text/stored_path.h"

#include <gtest/gtest.h>

namespace corvinel::text {
namespace {

TEST(StoredPath, DecodesAndTurnsBackslashesIntoFolders) {
    // "ソ" holds 0x5C as its second byte and must not split the name.
    EXPECT_EQ(resolveStoredName("/p", "sub\\\x83\x5C.db"), std::filesystem::path("/p/sub/ソ.db"));
    EXPECT_EQ(resolveStoredName("/p", "a/./b.htm"), std::filesystem::path("/p/a/b.htm"));
}

TEST(StoredPath, RefusesNamesThatLeaveTheFolder) {
    using namespace std::string_view_literals;
    for (const std::string_view name :
         {""sv, "\\etc\\passwd"sv, "/etc/passwd"sv, "C:\\x.db"sv, "..\\x.db"sv, "a/../../x"sv,
          "sub\\.."sv, "."sv, "..\0x"sv, "a\0"sv, "\0"sv, "a\tb"sv}) {
        EXPECT_THROW(resolveStoredName("/p", name), UnsafeNameError) << name;
        EXPECT_FALSE(isSafeStoredName(name)) << name;
    }
    EXPECT_TRUE(isSafeStoredName("..x.db"));
    EXPECT_TRUE(isPlainStoredName("\x83\x5C.db"));  // "ソ": its 0x5C is no separator
    EXPECT_FALSE(isPlainStoredName("sub/x.db"));
    EXPECT_FALSE(isPlainStoredName("./x.db"));
    EXPECT_FALSE(isPlainStoredName("Q:x.db"));
}

}  // namespace
}  // namespace corvinel::text
