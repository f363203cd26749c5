#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "importer/help_import.h"
#include "importer/help_source.h"
#include "importer/planned_help.h"

namespace corvinel::importer {

// Gives each page the first [ALIAS] ID that leads to it with its [MAP]
// number (or the number a compiled help keeps), and every node still
// without an ID the one the new-node dialog would propose ("IDH_HELP" + n,
// n + 10000), free of every ID and number the help brought. Returns the
// project's counter: the next n that is free. Aliases to no page are noted.
std::int32_t assignContextIds(PlannedHelp& help, const SourceHelp& source,
                              const PageResolver& pageOf, std::vector<ImportNote>& notes);

}  // namespace corvinel::importer
