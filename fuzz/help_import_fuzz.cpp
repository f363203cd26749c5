// Any page reads into a body with every line ended by CR LF, and any bytes
// taken for a compiled help are listed or refused, never read beyond their
// end nor allocated for more than they hold; what passes the checks opens
// in chmlib and every file of it reads or is refused, without a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "importer/compiled_help.h"
#include "importer/compiled_help_layout.h"
#include "importer/page_content.h"
#include "text/file_error.h"

namespace {

// chmlib opens files by name only: the bytes go to an anonymous file.
class MemoryFile {
  public:
    explicit MemoryFile(std::string_view bytes) : m_fd(::memfd_create("help.chm", 0)) {
        if (m_fd < 0 ||
            ::write(m_fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::abort();
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { ::close(m_fd); }
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

  private:
    int m_fd;
};

void openAndReadEveryFile(std::string_view bytes) {
    using namespace corvinel::importer;
    const MemoryFile file(bytes);
    try {
        const SourceHelp help = openCompiledHelp(file.path());
        for (std::size_t i = 0; i < help.files->size(); ++i) {
            try {
                (void)help.files->read(i);
            } catch (const corvinel::text::FileError&) {
            }
        }
    } catch (const corvinel::text::FileError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel::importer;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ThemeFrame frame{"<body><!--%TipTitle%--><hr>\r\n", "<hr><!--%Back%--></body>\r\n"};
    const PageContent content = readPageContent(bytes, {frame});
    if (!content.body.empty() && !content.body.ends_with("\r\n")) {
        std::abort();
    }
    try {
        (void)readCompiledHelpDirectory(HelpBytesInMemory(bytes));
    } catch (const std::runtime_error&) {
        return 0;
    }
    openAndReadEveryFile(bytes);
    return 0;
}
