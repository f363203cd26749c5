#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "importer/help_source.h"

namespace corvinel::importer {

// The names a compiled help's directory lists, read from its listing
// chunks in file order. chmlib's own walk trusts the header's "first
// listing chunk", which some compilers (chmcmd) write one too high, so it
// misses every name of the first chunk; reading each chunk avoids that.
// A name listed twice (chmcmd lists a page it found through links again)
// counts once.
// Bytes that do not form a directory throw std::runtime_error.
std::vector<std::string> compiledHelpDirectory(std::string_view fileBytesUpToDirectoryEnd);

// Opens a compiled help through chmlib: its title, contents and index file
// from "#SYSTEM", the context numbers from "#IVB", its pages and pictures.
// Throws text::FileError naming the file.
SourceHelp openCompiledHelp(const std::filesystem::path& file);

}  // namespace corvinel::importer
