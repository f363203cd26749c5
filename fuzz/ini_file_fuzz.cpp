// Any bytes parse as an INI file, and what the writer makes reads back the
// same whenever the names can be written at all (a key that begins with "["
// or a name that ends inside a double-byte character has no INI form).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/ini_file.h"
#include "text/sjis.h"

namespace {

using corvinel::text::IniFile;

bool endsInsideCharacter(std::string_view name) {
    std::size_t i = 0;
    while (i < name.size()) {
        i += corvinel::text::isLeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1;
    }
    return i > name.size();
}

bool hasIniForm(const IniFile& file) {
    for (const auto& section : file.sections()) {
        if (endsInsideCharacter(section.name)) {
            return false;
        }
        for (const auto& entry : section.entries) {
            if (!entry.key.empty() && entry.key.front() == '[') {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const IniFile first = IniFile::parse({reinterpret_cast<const char*>(data), size});
    for (const auto& section : first.sections()) {
        for (const auto& entry : section.entries) {
            (void)first.readInteger(section.name, entry.key, 0);
        }
    }
    const std::string written = first.serialize();
    if (hasIniForm(first) && IniFile::parse(written).serialize() != written) {
        std::abort();
    }
    return 0;
}
