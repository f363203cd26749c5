#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pages/long_date.h"
#include "pages/scratch_page.h"
#include "pages/template_values.h"

namespace corvinel::pages {

struct InstalledTheme {
    std::string name;  // Shift_JIS, as the project setting Theme stores it
    std::filesystem::path folder;
};

// Every subfolder of the library that holds "footer.htm", hidden ones
// included, in name order (the file system's own order differs from machine
// to machine). A folder whose name has no Shift_JIS form cannot be a
// project's Theme and is left out. A library that cannot be listed throws
// text::FileError.
std::vector<InstalledTheme> listInstalledThemes(const std::filesystem::path& library);

// The values the theme previews show in place of a project's.
std::string sampleMarkerValue(std::string_view name, std::string_view themeName,
                              const LongDateSource& today);

// The sample body of the theme switch and the viewer, and the wizard's.
std::string themeSampleBody();
std::string wizardSampleBody();

// The preview page of a theme: its templates around the sample body, the
// markers expanded with the sample values.
std::string themePreviewPage(const std::filesystem::path& themeFolder, const LongDateSource& today);

// Writes the preview page as the scratch page, its addresses resolving one
// level above the theme folder as in a project's pages. Returns the file
// written; throws text::FileError.
std::filesystem::path writeThemePreview(const std::filesystem::path& themeFolder,
                                        ScratchPage& scratch, const LongDateSource& today);

// The wizard's preview: the typed title and copyright put in for their
// markers (letter case ignored), then the other markers expanded with the
// values of the project that is open (no item, no node).
std::string wizardPreviewPage(const std::filesystem::path& themeFolder, std::string_view title,
                              std::string_view copyright, const TemplateValues& openProject);

// The red note for a theme that carries "nocrossplatform.txt"; empty when
// the theme shows everywhere. UTF-8, for the window.
std::string crossPlatformWarning(const InstalledTheme& theme);

}  // namespace corvinel::pages
