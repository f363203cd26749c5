#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvinel::help {

// The numbers "#define NAME NUMBER" lines of a header file give names. UTF-8.
using DefinedNumbers = std::unordered_map<std::string, std::int64_t>;
void addDefinedNumbers(std::string_view header, DefinedNumbers& numbers);

// The text a text pop-up file (HTML Help Workshop's ".topic" format) holds
// for a string id: the lines after ".topic ID" up to the next ".topic",
// where ID is the number or a name the help's header files define as it.
// Blank lines around it are dropped. None when the file has no such topic.
std::optional<std::string> popupText(std::string_view file, std::int32_t stringId,
                                     const DefinedNumbers& numbers);

}  // namespace corvinel::help
