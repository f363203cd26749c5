#pragma once

#include <filesystem>

#include "importer/help_source.h"

namespace corvinel::importer {

// Opens a compiled help through chmlib, once its layout is found sound:
// its title, contents and index file and default topic from "#SYSTEM",
// the context numbers from "#IVB", its pages and pictures.
// Throws text::FileError naming the file.
SourceHelp openCompiledHelp(const std::filesystem::path& file);

}  // namespace corvinel::importer
