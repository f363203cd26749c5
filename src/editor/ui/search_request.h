#pragma once

#include <QString>

namespace corvinel::editor::ui {

// What one search asks of a pane.
struct SearchRequest {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};

}  // namespace corvinel::editor::ui
