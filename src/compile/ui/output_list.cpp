/*
 * Forwards each OutputSink event to the OutputPane model, then rebuilds the whole list widget from
 * the pane. The widget holds no state of its own, and the pane decides the lines and the
 * selection.
 */
#include "compile/ui/output_list.h"

#include "text/ui/qt_text.h"

namespace corvinel::compile::ui {

void OutputList::clear() {
    m_pane.clear();
    show();
}

void OutputList::addLine(std::string_view line) {
    m_pane.addLine(line);
    show();
}

void OutputList::replaceLines(const text::Lines& lines) {
    m_pane.replaceLines(lines);
    show();
}

void OutputList::outputGrew(const ToolOutput& output) {
    m_pane.outputGrew(output);
    show();
}

void OutputList::outputEnded(const ToolOutput& output) {
    m_pane.outputEnded(output);
    show();
}

// Converts each Shift_JIS line with fromSjis, then refills the list with updates paused to avoid
// flicker. When the pane has a selected line, it selects that line and scrolls to it.
void OutputList::show() {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_pane.lines().size()));
    for (const std::string& line : m_pane.lines()) {
        lines.push_back(text::ui::fromSjis(line));
    }
    m_list.setUpdatesEnabled(false);
    m_list.clear();
    m_list.addItems(lines);
    if (const auto selected = m_pane.selected()) {
        QListWidgetItem* item = m_list.item(static_cast<int>(*selected));
        m_list.setCurrentItem(item);
        m_list.scrollToItem(item);
    }
    m_list.setUpdatesEnabled(true);
}

}  // namespace corvinel::compile::ui
