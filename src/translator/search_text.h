#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvinel::translator {

// Receives the search terms of a text. Japanese, Chinese and Korean are
// split into overlapping character pairs: each such character comes as the
// first of a pair, with the next character of its run, or with 0 at the
// run's end; so a pair finds a two-character word and the pairs that start
// with a character find that character alone. Other letters and digits
// come as lower-cased words. Width and case are folded as the search page
// folds a query. Pairs come in batches, in no particular order with the
// words: a call per character cost more than the rest of reading.
class TermSink {
  public:
    TermSink() = default;
    TermSink(const TermSink&) = delete;
    TermSink& operator=(const TermSink&) = delete;
    virtual ~TermSink() = default;

    // Each pair as first << 16 | second.
    virtual void pairs(std::span<const std::uint32_t> keys) = 0;
    virtual void word(std::string_view utf8) = 0;
};

// What a page shows in the result list.
struct PageText {
    std::string title;    // UTF-8: the text of its <title> element
    std::string excerpt;  // UTF-8: the start of its text, blanks collapsed
};

// Reads a page (Shift_JIS HTML): the terms of its text go to the sink; tags,
// comments, scripts and styles are left out, character references resolved.
// Tags of words inside a line (<b>, <a>, <span> …) do not split a word;
// all others do.
PageText readPageText(std::string_view html, TermSink& sink, std::size_t excerptLength);

}  // namespace corvinel::translator
