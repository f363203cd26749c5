#pragma once

#include <filesystem>

class QMainWindow;
class QMenu;

namespace corvinel::app {

// Settings/tbpos.ini for the frame: one section per toolbar and dockable
// panel under its component name, and "Wnd" for the window. Qt's areas stand
// for the docks (SpTBXDock1 top, SpTBXDock4 bottom, SpTBXDock5 right,
// SpTBXDock6 left; the SpTBXMultiDock1-4 names for panels), Row for the line
// of toolbars within an area and Pos for the place along it. Qt's own state
// of the frame is kept beside them, under "Corvinel", for what only it can
// bring back (a toolbar floating).

// Reads the file when it exists; every missing key keeps the current place.
// Throws text::FileError when the file cannot be read.
void loadWindowLayout(QMainWindow& window, const std::filesystem::path& file);

// Writes the places, keeping the file's other sections. Throws text::FileError.
void saveWindowLayout(const QMainWindow& window, const std::filesystem::path& file);

// The frame's context menu: every panel and every toolbar, those inside a
// panel too, each checked while the user wants it shown.
QMenu* toolbarAndPanelMenu(QMainWindow& window);

}  // namespace corvinel::app
