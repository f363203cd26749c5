/*
 * Splits a help call's file spec into its parts. One known scheme prefix is dropped without regard
 * to case, and the first "::" divides the file from the page inside it. A window name after the
 * last ">" is taken from whichever of the two parts comes last.
 */
#include "help/help_address.h"

#include <array>

#include "text/sjis.h"

namespace corvinel::help {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           text::equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The part after the last ">" names a window; a page name never holds one.
std::string_view takeWindow(std::string_view& part) {
    const std::size_t at = part.rfind('>');
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view window = part.substr(at + 1);
    part = part.substr(0, at);
    return window;
}

}  // namespace

PageReference splitPageReference(std::string_view reference) {
    // Only the first "#" splits, so "a.htm#x#y" gives the anchor "x#y"; without one, substr(0,
    // npos) keeps the whole text as the page.
    const std::size_t hash = reference.find('#');
    PageReference parts{std::string(reference.substr(0, hash)), {}};
    if (hash != std::string_view::npos) {
        parts.anchor = std::string(reference.substr(hash + 1));
    }
    return parts;
}

HelpAddress parseHelpAddress(std::string_view fileSpec) {
    constexpr std::array<std::string_view, 3> kPrefixes{"mk:@MSITStore:", "ms-its:", "its:"};
    for (const std::string_view prefix : kPrefixes) {
        if (startsWithIgnoringCase(fileSpec, prefix)) {
            fileSpec.remove_prefix(prefix.size());
            break;
        }
    }
    HelpAddress address;
    const std::size_t inside = fileSpec.find("::");
    std::string_view file = fileSpec.substr(0, inside);
    // With no page, the window follows the file: "help.chm>main" gives file "help.chm" and window
    // "main".
    if (inside == std::string_view::npos) {
        address.window = std::string(takeWindow(file));
    } else {
        std::string_view page = fileSpec.substr(inside + 2);
        // The window is cut off before the "#" split, so "help.chm::/sub/p.htm#a>win" gives page
        // "sub/p.htm", anchor "a" and window "win"; a ">" in the file part then stays in the file
        // name.
        address.window = std::string(takeWindow(page));
        while (!page.empty() && (page.front() == '/' || page.front() == '\\')) {
            page.remove_prefix(1);
        }
        PageReference reference = splitPageReference(page);
        address.page = std::move(reference.page);
        address.anchor = std::move(reference.anchor);
    }
    address.file = std::filesystem::path(file);
    return address;
}

}  // namespace corvinel::help
