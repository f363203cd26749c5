#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "translator/console.h"

namespace corvinel::translator {

// The five positional arguments as Shift_JIS bytes; a missing one reads as
// empty, further ones are ignored. A path names the file whose name on disk
// is its UTF-8 form.
struct TranslatorArguments {
    std::string projectFile;
    std::string imageFolders;  // full folder paths separated by ","
    std::string outputFolder;
    std::string defaultTopic;  // address of the first page, relative to the output
    std::string title;
    bool search = false;  // --search: the full-text search page and its index

    // Throws when an argument has no Shift_JIS form.
    static TranslatorArguments fromConsole(const std::vector<std::string>& arguments,
                                           CodeSet codeSet);
};

// Turns the HTML Help Workshop project into the web help in the output
// folder, printing its progress. The contents and index names come from the
// project file (Shift_JIS, relative to its folder). Throws on an error that
// ends the program; "変換作業終了" is printed last in every case.
void convertProject(const std::filesystem::path& projectFile, std::string_view contentsName,
                    std::string_view indexName, const TranslatorArguments& arguments,
                    Console& console);

// Copies each folder of the comma-separated list (Shift_JIS), with its
// content, into htmlFolder as a subfolder of the same name. What a link
// brings from outside the folder that holds the listed one (the help's own
// folder, as the compile command lists them) is refused with a message;
// other failures are ignored; the output folder is never copied into itself.
void copyImageFolders(std::string_view folderList, const std::filesystem::path& htmlFolder,
                      const std::filesystem::path& outputFolder, Console& console);

}  // namespace corvinel::translator
