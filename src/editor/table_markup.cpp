/*
 * Builds the insert-table markup. Only the width is escaped; the border is written as a number and
 * every other part is fixed text.
 */
#include "editor/table_markup.h"

#include "outputs/markup_escape.h"

namespace corvinel::editor {

std::string tableMarkup(int rows, int columns, std::string_view width, int border) {
    std::string markup = "<table border=\"" + std::to_string(border) + '"';
    if (!width.empty()) {
        markup += " width=\"";
        outputs::appendEscapedMarkup(markup, width);
        markup += '"';
    }
    markup += ">\r\n";
    // For example, 2 rows and 3 columns give two <tr> blocks of three cells each.
    for (int row = 0; row < rows; ++row) {
        markup += "<tr>\r\n";
        for (int column = 0; column < columns; ++column) {
            markup += "<td>&nbsp;</td>\r\n";
        }
        markup += "</tr>\r\n";
    }
    markup += "</table>";
    return markup;
}

}  // namespace corvinel::editor
