#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvinel::importer {

// A theme's page frame as the help was made with it: the header and footer
// templates, their markers standing for any text.
struct ThemeFrame {
    std::string header;
    std::string footer;
};

// Whether a text holds a template marker ("<!--%Name%-->").
bool isTemplate(std::string_view text);

// What an import keeps of one page. Texts are Shift_JIS.
struct PageContent {
    std::string body;                // CR LF after every line
    std::string title;               // the page's <title>
    std::vector<std::string> notes;  // what could not be carried over
    // The text each marker of the frame stood for, when a frame matched.
    std::map<std::string, std::string> frameValues;
};

// The page in Shift_JIS (converted by its BOM or meta charset; characters
// without a Shift_JIS form become character references, and are noted),
// then its body: the text between a frame it was composed with, else the
// content of its <body> element. Scripts in the head and framesets, which
// a body cannot hold, are noted.
PageContent readPageContent(std::string_view bytes, const std::vector<ThemeFrame>& frames);

}  // namespace corvinel::importer
