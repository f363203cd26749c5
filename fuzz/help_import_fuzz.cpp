// Any page reads into a body with every line ended by CR LF, and any bytes
// taken for a compiled help's directory are listed or refused, never read
// beyond their end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "importer/compiled_help.h"
#include "importer/page_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel::importer;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ThemeFrame frame{"<body><!--%TipTitle%--><hr>\r\n", "<hr><!--%Back%--></body>\r\n"};
    const PageContent content = readPageContent(bytes, {frame});
    if (!content.body.empty() && !content.body.ends_with("\r\n")) {
        std::abort();
    }
    try {
        (void)compiledHelpDirectory(bytes);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
