/*
 * Sets up an empty widget whose only state is its object name, its title and an accessible name
 * copied from that title.
 */
#include "app/theme_viewer_window.h"

namespace corvinel::app {

ThemeViewerWindow::ThemeViewerWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TDevThemeForm"));
    setWindowTitle(QStringLiteral("テーマビューア"));
    setAccessibleName(windowTitle());
}

}  // namespace corvinel::app
