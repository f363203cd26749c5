#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/topic_item.h"
#include "text/contained_path.h"
#include "text/files.h"

namespace corvinel::core {

// A topic file holds its "[Info]" lines, a "[Date]" line, then the body; CR LF
// after every line. Everything here is Shift_JIS bytes.

// The file a new node gets: its title, keyword and context ID, and no body.
std::string newTopicFile(std::string_view name, std::string_view keyword, std::string_view context);

// The lines after the first line that is exactly "[Date]", each with CR LF.
std::string topicBodyOf(std::string_view topicFileBytes);
std::string readTopicBody(const std::filesystem::path& topicFile);

// The body of the project's topic file of this stored name. A name that
// leads outside the project, by itself or through a link, is refused before
// anything is read (text::UnsafeNameError, text::OutsideFolderError).
std::string readTopicBody(const text::ContainingFolder& project, std::string_view fileName);

// Rewrites the project's topic file of the item's FileName with its body, as
// topicFileWithBody, when that changes it. A topic file that is a link is
// written through it: the file it leads to is replaced atomically, the link
// stays. Refused as readTopicBody refuses. With staged, the new file is only
// staged there, to be committed with the save's other files. A file deleted
// behind the program's back is made anew from the item (its "[Info]" as a
// new node's), so the body is not lost and the project opens again; returns
// true then.
bool saveTopicFile(const text::ContainingFolder& project, const TTopicItem& item,
                   text::StagedFiles* staged = nullptr);

// The file's lines up to and including its first "[Date]" line, then the
// body. A file without "[Date]" gains one, so the body is not lost.
std::string topicFileWithBody(std::string_view current, std::string_view body);

}  // namespace corvinel::core
