#pragma once

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace corvinel::importer::testing {

// A small HTML Help Workshop project written by hand, as another tool
// would leave it: nested contents, an index with a keyword on two pages,
// [ALIAS] and [MAP] through header files, a UTF-8 page with a character
// Shift_JIS lacks, a Shift_JIS page named ".html", a picture in a
// subfolder, a script in a head and a page no contents item reaches.
// Returns the .hhp.
std::filesystem::path writeHandmadeHelp(const corvinel::testing::TempFolder& folder,
                                        const std::filesystem::path& subfolder);

// Runs chmcmd on the project under the CP932 locale, as the build does, and
// returns the .chm it wrote; fails the test when it did not.
std::filesystem::path compileWithChmcmd(const std::filesystem::path& projectFile,
                                        const std::string& chmName);

}  // namespace corvinel::importer::testing
