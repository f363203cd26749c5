#pragma once

#include <QString>
#include <filesystem>
#include <vector>

#include "pages/theme_library.h"

class QGroupBox;
class QListWidget;
class QWebEngineView;
class QWidget;

namespace corvinel::pages::ui {

// The installed themes of the library in a list (group "インストール済みスキン");
// a library that cannot be listed gives an empty list.
struct ThemeList {
    QGroupBox* group;
    QListWidget* list;
    std::vector<InstalledTheme> themes;
};
ThemeList installedThemeList(const std::filesystem::path& library, QWidget* parent);

// A browser pane that only shows preview files, in a group with the caption.
struct PreviewPane {
    QGroupBox* group;
    QWebEngineView* view;
};
PreviewPane previewPane(const QString& caption, const char* objectName, QWidget* parent);

// Writes the sample preview of themeFolder as the scratch page and shows it
// in the pane; a preview that cannot be written leaves the pane as it was
// and answers false.
bool showThemePreview(QWebEngineView& view, const std::filesystem::path& themeFolder,
                      ScratchPage& scratch);

// Shows a scratch page in the pane.
void showPage(QWebEngineView& view, const std::filesystem::path& file);

}  // namespace corvinel::pages::ui
