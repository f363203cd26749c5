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
    for (const std::string_view name : {"", "\\etc\\passwd", "/etc/passwd", "C:\\x.db", "..\\x.db",
                                        "a/../../x", "sub\\..", "."}) {
        EXPECT_THROW(resolveStoredName("/p", name), UnsafeNameError) << name;
        EXPECT_FALSE(isSafeStoredName(name)) << name;
    }
    EXPECT_TRUE(isSafeStoredName("..x.db"));
}

}  // namespace
}  // namespace corvinel::text
