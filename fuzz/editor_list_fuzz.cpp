// Any SelEditor.db: the editors read from it write to a file that reads
// back to the same list, and putting one first keeps the list's size.
#include <cstddef>
#include <cstdint>

#include "editor/outside_editor.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvinel;
    const auto editors = editor::parseEditorList({reinterpret_cast<const char*>(data), size});
    fuzz::require(editor::parseEditorList(editor::editorListFileBytes(editors)) == editors);
    if (!editors.empty()) {
        fuzz::require(editor::withEditorFirst(editors, editors.back()).size() <= editors.size());
    }
    (void)editor::desktopEntryProgram({reinterpret_cast<const char*>(data), size});
    return 0;
}
