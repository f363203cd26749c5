#pragma once

#include <filesystem>

#include "outputs/output_project.h"

namespace corvinel::outputs {

// Writes one composed page per distinct page name of the tree into target
// (the first node in display order wins a name). A target other than the
// project folder first receives the project's subfolders and its files but
// the project's own data (".tdb", ".db", ".cprj", ".tag"); a target inside
// the project folder is not copied into itself; a file or folder that leads
// outside the project through a link is not copied. After copying what it
// can, the first file that failed or was refused throws text::FileError, as
// does a page that cannot be written; a template or topic file that leads
// outside throws text::OutsideFolderError, a Theme that is not a plain
// folder name text::UnsafeNameError. A page that would replace a topic file of the
// project throws text::FileError naming it before anything is written.
void exportPages(const std::filesystem::path& target, const OutputProject& project);

// Whether the export copies a file of the project folder to a foreign target.
bool isPublishedFile(const std::filesystem::path& file);

}  // namespace corvinel::outputs
