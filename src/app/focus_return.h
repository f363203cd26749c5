#pragma once

class QApplication;

namespace corvinel::app {

// When the active window of the program closes (a dialog, a message box),
// the window it belongs to becomes active again. A window manager does this;
// on a bare X server (no window manager, as under Xvfb) the focus would go to
// the screen and keys would reach no window of the program until one is
// clicked.
void returnFocusWhenWindowsClose(QApplication& application);

}  // namespace corvinel::app
