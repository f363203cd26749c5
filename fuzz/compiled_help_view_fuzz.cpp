// Any bytes opened as a compiled help to show are read or refused with a
// file error: its contents, index and context numbers, every page's text for
// the full-text search, and its text pop-ups. The same bytes also go to the
// readers of pop-up texts and page texts and to the address parser as they are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_files.h"
#include "help/compiled_help.h"
#include "help/help_address.h"
#include "help/help_text.h"
#include "help/page_search.h"
#include "help/text_popups.h"
#include "text/file_error.h"
#include "text/sjis.h"

namespace {

using namespace corvinel;

void readText(std::string_view bytes) {
    help::DefinedNumbers numbers;
    help::addDefinedNumbers(bytes, numbers);
    (void)help::popupText(bytes, 10000, numbers);
    (void)help::pageText(bytes, "CP932");
    (void)help::parseHelpAddress(bytes);
}

void show(const std::filesystem::path& file) {
    try {
        const help::CompiledHelp help(file);
        (void)help.homePage();
        (void)help.contextPage(10001);
        (void)help.index().find("a");
        const help::PageSearch search(help);
        (void)search.find("a ト");
        for (std::size_t i = 0; i < help.fileCount(); ++i) {
            if (text::toLowerAscii(help.fileName(i)).ends_with(".txt")) {
                readText(help::decodeText(help.readFile(i), help.charset()));
            }
        }
    } catch (const text::FileError&) {
        // Refused with the file named: what a damaged help must give.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readText(bytes);
    const auto file = fuzz::scratchFolder("compiled-help-view") / "help.chm";
    text::writeFileAtomic(file, bytes);
    show(file);
    return 0;
}
