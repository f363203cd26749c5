#pragma once

#include <optional>
#include <span>
#include <string>

namespace corvinel::core {

// Whether any argument is "devtheme" after "-" or "/", in any letter case:
// then the theme viewer is the program's only window.
bool wantsThemeViewer(std::span<const std::string> arguments);

// "--help-viewer FILE.chm [::/page.htm]": the help viewer alone, showing
// the file at the page. Gives the help entry's address ("FILE.chm"
// or "FILE.chm::/page.htm"); empty when no file follows the option; none
// without the option.
std::optional<std::string> helpViewerArgument(std::span<const std::string> arguments);

// The project the command line names: its last argument when that ends in
// ".cprj" in any letter case. Whether the file exists is not asked.
std::optional<std::string> projectArgument(std::span<const std::string> arguments);

}  // namespace corvinel::core
