#pragma once

class QGuiApplication;

namespace corvinel::app {

// When a dialog or menu closes while it has the keyboard focus, the window
// it belongs to gets the focus back. A window manager does this; on a bare X
// server (no window manager, as under Xvfb) the focus would go to the screen
// and keys would reach no window of the program until one is clicked.
void returnFocusWhenWindowsClose(QGuiApplication& application);

}  // namespace corvinel::app
