#pragma once

#include <QWidget>

#include "core/program_folder.h"
#include "pages/ui/theme_panes.h"

namespace corvinel::pages::ui {

// TDevThemeForm, the program's only window under "-devtheme": the library's
// themes and the preview of the one clicked.
class ThemeViewerWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit ThemeViewerWindow(const core::ProgramFolder& programFolder, QWidget* parent = nullptr);

  private:
    ThemeList m_themes;
    PreviewPane m_preview;
    ScratchPage m_scratch{core::userCacheFolder()};
};

}  // namespace corvinel::pages::ui
