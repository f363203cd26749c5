#pragma once

#include <filesystem>
#include <string>

#include "outputs/output_project.h"

namespace corvinel::outputs {

// The JavaHelp set: help set, map, table of contents and index; every
// value is XML-escaped. Items are labelled by keyword and target the context ID.
std::string helpSetText(const OutputProject& project);
std::string javaHelpMapText(const OutputProject& project);
std::string javaHelpTocText(const OutputProject& project);
std::string javaHelpIndexText(const OutputProject& project);

// Writes PNJHS.hs, PNJMap.jhm, PNJToc.xml and PNJIndex.xml into target.
// Throws text::FileError naming the file that failed.
void writeJavaHelpFiles(const std::filesystem::path& target, const OutputProject& project);

// writeJavaHelpFiles, then the pages.
void writeJavaHelpSet(const std::filesystem::path& target, const OutputProject& project);

}  // namespace corvinel::outputs
