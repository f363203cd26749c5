/*
 * Reads the command line for three start modes: the theme viewer, the standalone help viewer and a
 * project to open. Each function scans the whole argument list on its own.
 */
#include "core/start_arguments.h"

#include <filesystem>

#include "text/sjis.h"

namespace corvinel::core {

bool wantsThemeViewer(std::span<const std::string> arguments) {
    for (const std::string& argument : arguments) {
        if (argument.size() > 1 && (argument.front() == '-' || argument.front() == '/') &&
            text::toLowerAscii(std::string_view(argument).substr(1)) == "devtheme") {
            return true;
        }
    }
    return false;
}

std::optional<std::string> helpViewerArgument(std::span<const std::string> arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--help-viewer") {
            continue;
        }
        if (i + 1 == arguments.size()) {
            return std::string();
        }
        std::string fileSpec = arguments[i + 1];
        // A page joins only when the next argument starts with "::": "--help-viewer a.chm
        // ::/p.htm" gives "a.chm::/p.htm". The option itself must match exactly and in lower case.
        if (i + 2 < arguments.size() && arguments[i + 2].starts_with("::")) {
            fileSpec += arguments[i + 2];
        }
        return fileSpec;
    }
    return std::nullopt;
}

std::optional<std::string> projectArgument(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    const std::string& last = arguments.back();
    // Only the last extension counts: "x.CPRJ" matches and "x.cprj.bak" does not.
    if (text::toLowerAscii(std::filesystem::path(last).extension().string()) != ".cprj") {
        return std::nullopt;
    }
    return last;
}

}  // namespace corvinel::core
