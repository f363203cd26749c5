/*
 * Checks tableMarkup(rows, columns, width, border). It builds a table tag with a border and an
 * optional width, then one tr block per row with one &nbsp; cell per column. Every line ends in CR
 * LF except the closing table tag.
 */
#include "editor/table_markup.h"

#include <gtest/gtest.h>

namespace corvinel::editor {
namespace {

TEST(TableMarkup, TwoRowsOfThreeCellsEachLineEndedByCrLfButTheLast) {
    EXPECT_EQ(tableMarkup(2, 3, "", 1),
              "<table border=\"1\">\r\n"
              "<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n"
              "<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n"
              "</table>");
}

TEST(TableMarkup, EdgeSizesAndWidths) {
    struct Case {
        int rows;
        int columns;
        const char* width;
        int border;
        const char* expected;
    };
    // Zero or negative rows give no tr. Zero or negative columns give tr blocks with no cells. An
    // empty width leaves the width attribute out, and quotes and angle brackets in the width are
    // escaped.
    const Case cases[] = {
        {0, 3, "", 0, "<table border=\"0\">\r\n</table>"},
        {-1, 2, "", 1, "<table border=\"1\">\r\n</table>"},
        {1, 0, "", 1, "<table border=\"1\">\r\n<tr>\r\n</tr>\r\n</table>"},
        {1, -5, "100%", 2, "<table border=\"2\" width=\"100%\">\r\n<tr>\r\n</tr>\r\n</table>"},
        // A width typed with a quote stays inside its attribute.
        {0, 0, "5\"><b", 1, "<table border=\"1\" width=\"5&quot;&gt;&lt;b\">\r\n</table>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tableMarkup(c.rows, c.columns, c.width, c.border), c.expected)
            << c.rows << "x" << c.columns << " width " << c.width;
    }
}

}  // namespace
}  // namespace corvinel::editor
