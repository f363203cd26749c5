#pragma once

#include <QWidget>

namespace corvinel::app {

// TDevThemeForm, the program's only window under "-devtheme". Its list and
// preview come with the theme subsystem.
class ThemeViewerWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit ThemeViewerWindow(QWidget* parent = nullptr);
};

}  // namespace corvinel::app
