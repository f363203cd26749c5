#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace corvinel::help {
class HelpEntry;
}

namespace corvinel::compile {

// The pop-up record of HH_DISPLAY_TEXT_POPUP: thirteen 32-bit fields, little-endian.
using PopupRecord = std::array<std::uint8_t, 52>;
PopupRecord popupRecord(std::int32_t stringId, std::int32_t cursorX, std::int32_t cursorY);

// The search record of HH_DISPLAY_SEARCH, with one-byte flags; queryAddress
// is where the caller keeps the NUL-terminated query text.
using SearchRecord = std::array<std::uint8_t, 24>;
SearchRecord searchRecord(std::uint32_t queryAddress);

// What the API tester's dialog holds when "Run(&O)" is pressed. Texts are Shift_JIS.
struct ApiTestInput {
    int entry = -1;                  // the selected command, -1 when none is
    std::int32_t popupId = 10000;    // SpinEdit1
    std::int32_t contextId = 10000;  // SpinEdit2
    std::string topicFile;           // LabeledEdit1
    std::string indexKeyword;        // LabeledEdit2
    std::string searchQuery;         // LabeledEdit3
    std::int32_t cursorX = 0;
    std::int32_t cursorY = 0;
};

// The query text whose address goes into the search record.
struct SearchRequest {
    std::string query;
    friend bool operator==(const SearchRequest&, const SearchRequest&) = default;
};

// One call of the HTML Help entry (its owner window, the dialog's or none,
// means nothing to an entry whose windows are its own).
struct ApiCall {
    std::string helpFile;  // with "::/page" where one is shown; empty for HH_CLOSE_ALL
    std::int32_t command = 0;
    std::variant<std::uint32_t, std::string, PopupRecord, SearchRequest> data;
    friend bool operator==(const ApiCall&, const ApiCall&) = default;
};

// The call for the selected entry, or none when nothing would be called:
// no entry selected, no HTML Help entry, or (for all but closing) no .chm.
std::optional<ApiCall> apiTestCall(const ApiTestInput& input, bool entryPresent,
                                   const std::filesystem::path& helpFile);

// Makes the call on the help entry: the pop-up record is read as the entry
// reads it, texts go over as UTF-8.
void sendTo(help::HelpEntry& entry, const ApiCall& call);

}  // namespace corvinel::compile
