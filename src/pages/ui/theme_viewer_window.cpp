/*
 * Lists every theme in the library and previews the one selected, as a plain top-level widget
 * rather than a dialog. A preview that cannot be written leaves the previous one showing, and
 * clearing the selection changes nothing.
 */
#include "pages/ui/theme_viewer_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>

namespace corvinel::pages::ui {

ThemeViewerWindow::ThemeViewerWindow(const core::ProgramFolder& programFolder, QWidget* parent)
    : QWidget(parent),
      m_themes(installedThemeList(programFolder.themeLibrary(), this)),
      m_preview(previewPane(QStringLiteral("プレビュー"), "WebBrowser1", this)) {
    setObjectName(QStringLiteral("TDevThemeForm"));
    setWindowTitle(QStringLiteral("テーマビューア"));
    setAccessibleName(windowTitle());
    connect(m_themes.list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            showThemePreview(*m_preview.view,
                             m_themes.themes.at(static_cast<std::size_t>(row)).folder, m_scratch);
        }
    });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_themes.group);
    layout->addWidget(m_preview.group, 1);
    resize(900, 600);
}

}  // namespace corvinel::pages::ui
