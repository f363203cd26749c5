/*
 * Checks that a compiled .chm holds every listed file, byte for byte, by reading it back with
 * chmlib. holdsEveryFile opens the archive once and passes it to holdsFile for each name; the
 * CloseChm deleter closes it on every return. holdsFile maps the stored name to its path in the
 * archive with pathInside, compares lengths, and only then reads and compares the bytes.
 */
#include "compile/compiled_help_contents.h"

#include <chm_lib.h>

#include <memory>
#include <string_view>

#include "text/file_error.h"
#include "text/files.h"
#include "text/stored_name.h"

namespace corvinel::compile {

namespace {

struct CloseChm {
    void operator()(chmFile* file) const noexcept { chm_close(file); }
};
using ChmHandle = std::unique_ptr<chmFile, CloseChm>;

// The compiler stores a listed name from the root, "/" between its folders.
std::string pathInside(const text::StoredName& name) {
    std::string path;
    for (const std::string_view segment : name.segments()) {
        // Empty and "." segments are dropped, so "./html/a.htm" is looked up as "/html/a.htm".
        if (!segment.empty() && segment != ".") {
            path += '/';
            path += segment;
        }
    }
    return path;
}

// Reads no more than the file on disk holds, whatever length the .chm claims.
bool holdsFile(chmFile* chm, const std::filesystem::path& folder, const text::StoredName& name) {
    const std::string expected = text::readFile(name.under(folder));
    chmUnitInfo unit{};
    // The length is checked before anything is read, so the buffer sized from the file on disk
    // always fits the read.
    if (chm_resolve_object(chm, pathInside(name).c_str(), &unit) != CHM_RESOLVE_SUCCESS ||
        unit.length != expected.size()) {
        return false;
    }
    std::string stored(expected.size(), '\0');
    const LONGINT64 length = static_cast<LONGINT64>(stored.size());
    // An empty file skips the retrieve call and compares two empty strings.
    return (length == 0 ||
            chm_retrieve_object(chm, &unit, reinterpret_cast<unsigned char*>(stored.data()), 0,
                                length) == length) &&
           stored == expected;
}

}  // namespace

bool holdsEveryFile(const std::filesystem::path& chm, const std::filesystem::path& folder,
                    const std::vector<std::string>& files) {
    const ChmHandle handle(chm_open(chm.c_str()));
    if (!handle) {
        return false;
    }
    // A listed file missing from the folder makes readFile throw, and that also counts as not
    // whole.
    try {
        for (const std::string& file : files) {
            if (!holdsFile(handle.get(), folder, text::StoredName(file))) {
                return false;
            }
        }
    } catch (const text::FileError&) {
        return false;
    }
    return true;
}

}  // namespace corvinel::compile
