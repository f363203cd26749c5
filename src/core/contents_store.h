#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/content_tree.h"
#include "text/file_error.h"

namespace corvinel::core {

inline constexpr const char* kContentsFileName = "Contents.tdb";

// "Contents.tdb" cannot be read whole: a key or level that is no integer,
// another encoding, no records at all, a record cut before it names its node.
class ContentsFormatError : public text::FileError {
  public:
    struct Reason {
        std::string text;  // UTF-8
    };
    // The value (Shift_JIS) is no integer.
    ContentsFormatError(const std::filesystem::path& file, std::size_t line,
                        const std::string& value);
    ContentsFormatError(const std::filesystem::path& file, std::size_t line, Reason reason);
};

// Key 8 and 9 values: a number is true when not zero; otherwise "True" and
// "False" without regard to case; anything else is no Boolean.
std::optional<bool> parseBooleanText(std::string_view text);

// Empties the tree, then fills it from the file (a missing file leaves it
// empty), reading each node's body from its topic file in projectFolder; the
// observers see one reset. Throws ContentsFormatError, text::FileError (a
// topic file that cannot be read) or text::UnsafeNameError; the nodes read
// before stay.
void loadContents(ContentTree& tree, const std::filesystem::path& contentsFile,
                  const std::filesystem::path& projectFolder);

// Reads the body of the topic file with this stored name.
using TopicBodyReader = std::function<std::string(const std::string& fileName)>;

// As loadContents, from the file's bytes; contentsFile only names the file
// in errors.
void parseContents(ContentTree& tree, std::string_view bytes,
                   const std::filesystem::path& contentsFile, const TopicBodyReader& readBody);

// The twelve-line records of every node in tree order.
std::string serializeContents(const ContentTree& tree);

// Rewrites every topic file in tree order (its lines up to "[Date]" kept,
// the body after them), then "Contents.tdb". Every changed file is written
// before any is replaced: a failure while writing leaves them all as they
// were; a crash while replacing leaves each topic file old or new and
// "Contents.tdb" whole. Returns the topic files that were missing and were
// made anew (see saveTopicFile).
std::vector<std::filesystem::path> saveContents(const ContentTree& tree,
                                                const std::filesystem::path& projectFolder);

}  // namespace corvinel::core
