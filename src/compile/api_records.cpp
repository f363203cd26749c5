/*
 * Builds the HTML Help API calls that the API tester makes and delivers them to a help entry.
 * apiTestCall turns the dialog's input into an ApiCall, picking the file, command and data by
 * entry number. popupRecord and searchRecord lay out the binary records with put32. sendTo unpacks
 * the call's data variant through EntryData into the form callEntry takes, reading the pop-up
 * record back with get32.
 */
#include "compile/api_records.h"

#include <cstddef>

#include "compile/file_checks.h"
#include "help/help_entry.h"
#include "text/sjis.h"

namespace corvinel::compile {

namespace {

// Stores the low 32 bits of value little-endian at offset; e.g. 52 gives 34 00 00 00 and -1 gives
// FF FF FF FF.
template <std::size_t N>
void put32(std::array<std::uint8_t, N>& record, std::size_t offset, std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

template <std::size_t N>
std::int32_t get32(const std::array<std::uint8_t, N>& record, std::size_t offset) {
    std::uint32_t bits = 0;
    // Bytes are read from offset+3 down to offset, so the first byte ends up least significant; 34
    // 00 00 00 gives 52 again.
    for (std::size_t i = 4; i-- > 0;) {
        bits = (bits << 8) | record[offset + i];
    }
    return static_cast<std::int32_t>(bits);
}

constexpr std::int32_t kDefault = -1;

enum Command : std::int32_t {
    kDisplayTopic = 1,
    kDisplayIndex = 2,
    kDisplaySearch = 3,
    kDisplayTextPopup = 14,
    kHelpContext = 15,
    kCloseAll = 18,
};

}  // namespace

PopupRecord popupRecord(std::int32_t stringId, std::int32_t cursorX, std::int32_t cursorY) {
    PopupRecord record{};
    // In order: the record size 52, two zero fields, then stringId between them as the third
    // field, the cursor x and y, six -1 fields left at their defaults, and a final 0.
    const std::int64_t fields[] = {52,       0,        stringId, 0,        cursorX,
                                   cursorY,  kDefault, kDefault, kDefault, kDefault,
                                   kDefault, kDefault, 0};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        put32(record, 4 * i, fields[i]);
    }
    return record;
}

SearchRecord searchRecord(std::uint32_t queryAddress) {
    SearchRecord record{};
    // The record's size goes first, the query address at offset 8 and -1 at offset 12; every other
    // byte stays zero from the value-initialised array.
    put32(record, 0, 24);
    put32(record, 8, queryAddress);
    put32(record, 12, kDefault);
    record[18] = 1;  // execute at once; stemmed and title-only stay 0
    return record;
}

std::optional<ApiCall> apiTestCall(const ApiTestInput& input, bool entryPresent,
                                   const std::filesystem::path& helpFile) {
    // With no help entry or no selection nothing is called at all.
    if (!entryPresent || input.entry < 0) {
        return std::nullopt;
    }
    // Closing needs no help file, so entry 0 is answered before the .chm check.
    if (input.entry == 0) {
        return ApiCall{{}, kCloseAll, std::uint32_t{0}};
    }
    if (!isExistingFile(helpFile)) {
        return std::nullopt;
    }
    const std::string file = helpFile.string();
    switch (input.entry) {
        case 1:
            // The pop-up text is looked up by popupId in the compiled file's textpopup.txt.
            return ApiCall{file + "::/textpopup.txt", kDisplayTextPopup,
                           popupRecord(input.popupId, input.cursorX, input.cursorY)};
        case 2: {
            // An empty topic opens the file itself; "a.htm" gives "file::/a.htm".
            const std::string topic = text::sjisToUtf8(input.topicFile);
            return ApiCall{topic.empty() ? file : file + "::/" + topic, kDisplayTopic,
                           std::uint32_t{0}};
        }
        case 3:
            // The context id keeps its bits, so -1 becomes 0xFFFFFFFF.
            return ApiCall{file, kHelpContext, static_cast<std::uint32_t>(input.contextId)};
        case 4:
            // The keyword stays Shift_JIS here; EntryData converts it when the call is sent.
            return ApiCall{file, kDisplayIndex, input.indexKeyword};
        case 5:
            return ApiCall{file, kDisplaySearch, SearchRequest{input.searchQuery}};
        case 6:
            return ApiCall{file, kDisplayTopic, std::uint32_t{0}};
        default:
            return std::nullopt;
    }
}

namespace {

// The call's data as the entry takes it.
struct EntryData {
    help::CallData operator()(std::uint32_t number) const { return number; }
    help::CallData operator()(const std::string& keyword) const {
        return text::sjisToUtf8(keyword);
    }
    help::CallData operator()(const PopupRecord& record) const {
        // Reads stringId and the cursor back from offsets 8, 16 and 20, where popupRecord wrote
        // them.
        return help::PopupData{get32(record, 8), {get32(record, 16), get32(record, 20)}};
    }
    help::CallData operator()(const SearchRequest& search) const {
        return text::sjisToUtf8(search.query);
    }
};

}  // namespace

void sendTo(help::HelpEntry& entry, const ApiCall& call) {
    help::callEntry(entry, call.helpFile, call.command, std::visit(EntryData{}, call.data));
}

}  // namespace corvinel::compile
