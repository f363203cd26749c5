#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "pages/template_values.h"

namespace corvinel::pages {

// A theme's header and footer templates, every line followed by CR LF; a
// missing file contributes nothing.
struct ThemeTemplates {
    std::string header;
    std::string footer;
};

// Reads "header.htm" and "footer.htm" of a theme folder; a file that exists
// but cannot be read throws text::FileError, one that leads outside the
// folder holding the theme (the project folder or the theme library)
// through a link text::OutsideFolderError.
ThemeTemplates readThemeTemplates(const std::filesystem::path& themeFolder);

// Header, body and footer lines joined, every line ended by CR LF. Nothing
// else is added: the templates carry the whole page frame.
std::string joinPage(const ThemeTemplates& templates, std::string_view body);

// The finished page: the joined text with every marker expanded for subject.
std::string composePage(const ThemeTemplates& templates, std::string_view body,
                        const TemplateValues& values, const PageSubject& subject);

}  // namespace corvinel::pages
