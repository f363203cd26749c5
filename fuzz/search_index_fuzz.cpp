// Any pages (Shift_JIS HTML, split at 0x01 bytes) read into the web help's
// search index give an ASCII script, and the same script whether their terms
// are turned around in one run or in a run for every few pages. The first
// byte chooses which pages are listed and in which order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_files.h"
#include "translator/page_output.h"
#include "translator/search_index.h"

namespace {

using namespace corvinel;

class Gathered final : public translator::PageOutput {
  public:
    std::string text;

  private:
    void take(std::string_view piece) override { text.append(piece); }
};

std::vector<std::string_view> splitPages(std::string_view input) {
    std::vector<std::string_view> pages;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\x01', start);
        pages.push_back(input.substr(start, end - start));
        if (end == std::string_view::npos) {
            return pages;
        }
        start = end + 1;
    }
}

std::string indexOf(const std::vector<std::string_view>& pages, std::uint8_t choice,
                    std::size_t runEntries) {
    translator::SearchIndex index(runEntries);
    std::vector<std::uint32_t> read;
    for (const std::string_view page : pages) {
        read.push_back(index.readPage(page));
    }
    // Every page but those the choice's bits leave out, backwards when its
    // high bit is set; every other page under a title of its own.
    const bool backwards = (choice & 0x80) != 0;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::size_t page = backwards ? pages.size() - 1 - n : n;
        if (((choice >> (page % 7)) & 1) != 0 && pages.size() > 1) {
            continue;
        }
        index.listPage(read[page], "html/" + std::to_string(page) + ".htm",
                       page % 2 == 0 ? std::string() : "\x95\x5c\x8e\xa6 " + std::to_string(page));
    }
    Gathered out;
    index.write(out);
    out.flush();
    return out.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<std::string_view> pages =
        splitPages(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::string inOneRun = indexOf(pages, data[0], translator::SearchIndex::kRunEntries);
    for (const char c : inOneRun) {
        fuzz::require(static_cast<unsigned char>(c) < 0x80);
    }
    fuzz::require(indexOf(pages, data[0], 1) == inOneRun);
    return 0;
}
