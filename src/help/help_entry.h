#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace corvinel::help {

// A point on the screen, where a text pop-up shows.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The HTML Help entry: the calls that show a compiled help (.chm). A
// fileSpec is the help's path (UTF-8, as the file system spells it),
// with "::/page.htm#anchor" after it where a page is meant (see
// help_address.h). Texts are UTF-8. The entry shows its own failures (a
// missing or damaged file, a page or number the help lacks); calls return
// nothing, as the API's do.
class HelpEntry {
  public:
    virtual ~HelpEntry() = default;
    // HH_DISPLAY_TOPIC: the page, or the help's default topic.
    virtual void displayTopic(std::string_view fileSpec) = 0;
    // HH_DISPLAY_TOC: the same with the contents in front.
    virtual void displayContents(std::string_view fileSpec) = 0;
    // HH_DISPLAY_INDEX: the index with the keyword looked up.
    virtual void displayIndex(std::string_view fileSpec, std::string_view keyword) = 0;
    // HH_DISPLAY_SEARCH: the full-text search, run for the query.
    virtual void displaySearch(std::string_view fileSpec, std::string_view query) = 0;
    // HH_DISPLAY_TEXT_POPUP: the text a string id names in the text file the
    // fileSpec names ("help.chm::/textpopup.txt"), at a point.
    virtual void displayTextPopup(std::string_view fileSpec, std::int32_t stringId,
                                  ScreenPoint at) = 0;
    // HH_HELP_CONTEXT: the page the help maps a context number to.
    virtual void displayContext(std::string_view fileSpec, std::uint32_t contextNumber) = 0;
    // HH_CLOSE_ALL: every window the entry opened closes.
    virtual void closeAll() = 0;
};

// The HTML Help API's numbers of these commands.
enum HelpCommand : std::int32_t {
    kDisplayTopic = 0,
    kDisplayToc = 1,
    kDisplayIndex = 2,
    kDisplaySearch = 3,
    kDisplayTextPopup = 14,
    kHelpContext = 15,
    kCloseAll = 18,
};

// The data a numbered call carries: a number, a keyword or query (UTF-8),
// or a pop-up's string id and place.
struct PopupData {
    std::int32_t stringId = 0;
    ScreenPoint at;
};
using CallData = std::variant<std::uint32_t, std::string, PopupData>;

// Passes a call made by command number to the entry. A command the entry
// has no call for, or data of the wrong kind, does nothing.
void callEntry(HelpEntry& entry, std::string_view fileSpec, std::int32_t command,
               const CallData& data);

}  // namespace corvinel::help
