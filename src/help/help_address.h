#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvinel::help {

// Where a call of the help entry points: "help.chm", "help.chm::/page.htm",
// "help.chm::/sub/page.htm#anchor" and "help.chm::/page.htm>window", with
// "mk:@MSITStore:" or "ms-its:" in front as pages write them. UTF-8.
struct HelpAddress {
    std::filesystem::path file;
    std::string page;    // from the top of the help, no leading "/"; empty: the default topic
    std::string anchor;  // after "#"; empty when none
    std::string window;  // after ">"; empty when none

    friend bool operator==(const HelpAddress&, const HelpAddress&) = default;
};

HelpAddress parseHelpAddress(std::string_view fileSpec);

// A page and its anchor as a contents, index or link reference gives them
// ("sub/page.htm#top"): the path, then the fragment.
struct PageReference {
    std::string page;
    std::string anchor;
};
PageReference splitPageReference(std::string_view reference);

}  // namespace corvinel::help
