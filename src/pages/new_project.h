#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/program_folder.h"
#include "text/sjis_text.h"

namespace corvinel::pages {

inline constexpr const char* kCaptureFolder = "Capture";

// What the new-project wizard gathered; the project name is Shift_JIS bytes.
struct NewProjectEntries {
    text::SjisText title;
    std::string projectName;
    text::SjisText copyright;
    text::SjisText web;
    text::SjisText theme;
};

// The wizard's checks, each giving the message to show (UTF-8) or none.
// First page: title and project name given, a usable name, no such project folder yet.
std::optional<std::string> checkProjectPage(const core::ProgramFolder& programFolder,
                                            const NewProjectEntries& entries);
// Second page: a theme chosen.
std::optional<std::string> checkThemePage(const NewProjectEntries& entries);

// Project/P/P.cprj in the settings folder
std::filesystem::path newProjectFile(const core::ProgramFolder& programFolder,
                                     std::string_view projectName);

// Creates Project/P in the settings folder with a copy of the program
// folder's library theme, the project file with its four keys and an empty
// "Capture" folder. Returns the project file. Throws text::FileError, or
// text::UnsafeNameError for a name that would leave the Project folder.
std::filesystem::path createProject(const core::ProgramFolder& programFolder,
                                    const NewProjectEntries& entries);

}  // namespace corvinel::pages
