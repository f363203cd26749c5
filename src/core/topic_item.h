#pragma once

#include <cstdint>
#include <string>

#include "text/sjis_text.h"

namespace corvinel::core {

// Node kinds as "Contents.tdb" stores them; any other number read there is
// kept as it is.
enum TopicKind : std::uint8_t {
    kHeader = 0,
    kTopic = 1,
    kFileOnlyKind = 2,  // only files carry it; no command creates one
};

// Tree image indexes with a fixed meaning.
inline constexpr std::int32_t kHeaderImage = 0;
inline constexpr std::int32_t kFileOnlyKindImage = 4;
inline constexpr std::int32_t kTopicImage = 8;

// The record of one content-tree node.
struct TTopicItem {
    TopicKind Kind = kHeader;
    text::SjisText Name;
    text::SjisText KeyWord;
    text::SjisText FileName;  // topic file, relative to the project folder
    text::SjisText Context;
    text::SjisText ContextNumber;
    bool BookEdit = false;
    bool NoWYSIWYG = false;
    std::int32_t ImageIndex = 0;
    text::SjisText Body;  // CR LF after every line

    bool isTopic() const noexcept { return Kind == kTopic; }
    bool isHeader() const noexcept { return Kind == kHeader; }
    // A topic, or a header carrying a page of its own: it has a page in the outputs.
    bool isListed() const noexcept { return Kind == kTopic || (Kind == kHeader && BookEdit); }
};

}  // namespace corvinel::core
