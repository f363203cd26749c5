#pragma once

#include <string>
#include <string_view>

namespace corvinel::editor {

// The table the insert-table command puts before the selection: one line per
// row and cell mark, each ended by CR LF, and "</table>" without a break so
// that the selected text follows it. Rows or columns of 0 or less give none;
// an empty width gives no width attribute. The width is escaped for its
// attribute; any ASCII-compatible encoding passes through.
std::string tableMarkup(int rows, int columns, std::string_view width, int border);

}  // namespace corvinel::editor
