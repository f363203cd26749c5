/*
 * Turns an HTML Help call made by command number into the matching HelpEntry method, taking its
 * argument from whichever alternative the CallData variant holds.
 */
#include "help/help_entry.h"

namespace corvinel::help {

void callEntry(HelpEntry& entry, std::string_view fileSpec, std::int32_t command,
               const CallData& data) {
    // At most one of these three is non-null: the one for the alternative the variant holds.
    const auto* number = std::get_if<std::uint32_t>(&data);
    const auto* words = std::get_if<std::string>(&data);
    const auto* popup = std::get_if<PopupData>(&data);
    switch (command) {
        case kDisplayTopic:
            entry.displayTopic(fileSpec);
            break;
        case kDisplayToc:
            entry.displayContents(fileSpec);
            break;
        case kDisplayIndex:
            // Index and search still run when the data is not a string, with an empty keyword or
            // query; the pop-up and context calls below are dropped instead.
            entry.displayIndex(fileSpec, words ? std::string_view(*words) : std::string_view());
            break;
        case kDisplaySearch:
            entry.displaySearch(fileSpec, words ? std::string_view(*words) : std::string_view());
            break;
        case kDisplayTextPopup:
            if (popup) {
                entry.displayTextPopup(fileSpec, popup->stringId, popup->at);
            }
            break;
        case kHelpContext:
            if (number) {
                entry.displayContext(fileSpec, *number);
            }
            break;
        case kCloseAll:
            entry.closeAll();
            break;
        default:
            break;
    }
}

}  // namespace corvinel::help
