#pragma once

#include <QListWidget>

#include "compile/output_pane.h"

namespace corvinel::compile::ui {

// Shows a build's Output pane in the list OutLogList: the pane model decides
// the lines and the selected one, the list only mirrors them (in UTF-8).
class OutputList final : public OutputSink {
  public:
    explicit OutputList(QListWidget& list) : m_list(list) {}

    void clear() override;
    void addLine(std::string_view line) override;
    void replaceLines(const text::Lines& lines) override;
    void outputGrew(const ToolOutput& output) override;
    void outputEnded(const ToolOutput& output) override;

    const OutputPane& pane() const noexcept { return m_pane; }

  private:
    void show();

    QListWidget& m_list;
    OutputPane m_pane;
};

}  // namespace corvinel::compile::ui
