/*
 * Builds the Qt pieces the theme dialogs share: a titled group holding the installed-theme list, a
 * titled group holding a web view for previews, and helpers that write a theme's sample page to a
 * scratch file and point a view at it. Row i of the list names entry i of the returned themes
 * vector, which is how callers map a selection back to a theme folder.
 */
#include "pages/ui/theme_panes.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "text/file_error.h"
#include "text/ui/qt_text.h"

namespace corvinel::pages::ui {

ThemeList installedThemeList(const std::filesystem::path& library, QWidget* parent) {
    ThemeList made{new QGroupBox(QStringLiteral("インストール済みスキン"), parent), nullptr, {}};
    made.list = new QListWidget(made.group);
    made.list->setObjectName(QStringLiteral("ThemeListBox"));
    made.list->setAccessibleName(QStringLiteral("インストール済みスキン"));
    try {
        made.themes = listInstalledThemes(library);
    } catch (const text::FileError&) {
        // No library: nothing to choose from, which the dialogs' checks report.
    }
    // Items are added in the order of made.themes, so a row number indexes that vector directly.
    for (const InstalledTheme& theme : made.themes) {
        made.list->addItem(text::ui::fromSjis(theme.name));
    }
    (new QVBoxLayout(made.group))->addWidget(made.list);
    return made;
}

PreviewPane previewPane(const QString& caption, const char* objectName, QWidget* parent) {
    PreviewPane made{new QGroupBox(caption, parent), nullptr};
    made.view = new QWebEngineView(made.group);
    made.view->setObjectName(QString::fromLatin1(objectName));
    made.view->setAccessibleName(caption);
    made.view->setMinimumSize(360, 280);
    (new QVBoxLayout(made.group))->addWidget(made.view);
    return made;
}

bool showThemePreview(QWebEngineView& view, const std::filesystem::path& themeFolder,
                      ScratchPage& scratch) {
    try {
        // Only FileError is caught, so when writing fails showPage is never reached and the view
        // keeps what it showed.
        showPage(view, writeThemePreview(themeFolder, scratch, systemLongDate()));
        return true;
    } catch (const text::FileError&) {
        return false;
    }
}

void showPage(QWebEngineView& view, const std::filesystem::path& file) {
    view.setUrl(QUrl::fromLocalFile(text::ui::fromPath(file)));
}

}  // namespace corvinel::pages::ui
