/*
 * Reads the numbers that a header's define lines give names to, and cuts one topic's text out of a
 * text pop-up file. Each ".topic" line's id may be written as a decimal number, as a 0x number or
 * as one of those names, and is matched against the string id asked for. addDefinedNumbers fills
 * the map that popupText then consults.
 */
#include "help/text_popups.h"

#include <charconv>

#include "importer/workshop_project.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::help {

namespace {

// The whole text must be the number: "0x1F" gives 31, while "12a" or "" give none.
std::optional<std::int64_t> numberOf(std::string_view written) {
    int base = 10;
    if (written.starts_with("0x") || written.starts_with("0X")) {
        written.remove_prefix(2);
        base = 16;
    }
    std::int64_t number = 0;
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), number, base);
    if (written.empty() || error != std::errc() || end != written.data() + written.size()) {
        return std::nullopt;
    }
    return number;
}

bool isTopicLine(std::string_view line) {
    return line.size() >= 6 && text::equalsIgnoreCase(line.substr(0, 6), ".topic");
}

// A written number is taken as the number even if a define has the same spelling; a name that is
// not defined never matches.
bool namesId(std::string_view id, std::int32_t stringId, const DefinedNumbers& numbers) {
    if (const auto number = numberOf(id)) {
        return *number == stringId;
    }
    const auto defined = numbers.find(std::string(id));
    return defined != numbers.end() && defined->second == stringId;
}

}  // namespace

void addDefinedNumbers(std::string_view header, DefinedNumbers& numbers) {
    text::forEachLine(header, [&numbers](std::string_view line) {
        if (const auto defined = importer::contextDefinition(text::trim(line))) {
            if (const auto number = numberOf(defined->number)) {
                // emplace keeps the first definition of a name, so a later define of the same name
                // is ignored.
                numbers.emplace(defined->id, *number);
            }
        }
        return true;
    });
}

std::optional<std::string> popupText(std::string_view file, std::int32_t stringId,
                                     const DefinedNumbers& numbers) {
    std::optional<std::string> found;
    text::forEachLine(file, [&](std::string_view line) {
        if (isTopicLine(line)) {
            if (found) {
                return false;  // the topic ends at the next one
            }
            if (namesId(text::trim(line.substr(6)), stringId, numbers)) {
                // The text starts out empty, so a topic with no lines returns an empty string
                // rather than none.
                found.emplace();
            }
        } else if (found) {
            *found += line;
            *found += '\n';
        }
        return true;
    });
    if (found) {
        *found = std::string(text::trim(*found));
    }
    return found;
}

}  // namespace corvinel::help
