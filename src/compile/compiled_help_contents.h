#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvinel::compile {

// Whether a .chm is whole: chmlib opens it and reads back every file its
// project listed (stored names, Shift_JIS), byte for byte as each lies in
// folder. Anything it cannot open, find or read counts as no.
bool holdsEveryFile(const std::filesystem::path& chm, const std::filesystem::path& folder,
                    const std::vector<std::string>& files);

}  // namespace corvinel::compile
