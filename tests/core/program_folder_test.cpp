#include "core/program_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace corvinel::core {
namespace {

TEST(ProgramFolder, EnvironmentOverridesTheExecutablesFolder) {
    ::unsetenv("CORVINEL_HOME");
    const auto executableFolder = programFolder();
    EXPECT_TRUE(std::filesystem::exists(executableFolder / "core_tests"));
    ::setenv("CORVINEL_HOME", "/opt/corvinel-test", 1);
    EXPECT_EQ(programFolder(), std::filesystem::path("/opt/corvinel-test"));
    ::setenv("CORVINEL_HOME", "", 1);
    EXPECT_EQ(programFolder(), executableFolder);
    ::unsetenv("CORVINEL_HOME");
}

}  // namespace
}  // namespace corvinel::core
