#pragma once

#include <filesystem>
#include <string>

#include "core/program_folder.h"
#include "core/ui/dialog_with_help.h"
#include "pages/ui/theme_panes.h"

class QLabel;
class QPushButton;

namespace corvinel::pages::ui {

// TChangeSkinForm: the project's theme and a library theme side by side;
// OK asks before the project's copy is replaced. The switch itself is the
// caller's, once the dialog was accepted.
class ThemeSwitchDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    // currentTheme: the project's Theme, whose folder lies in projectFolder.
    ThemeSwitchDialog(const core::ProgramFolder& programFolder,
                      const std::filesystem::path& projectFolder,
                      const text::SjisText& currentTheme, QWidget* parent = nullptr);

    // The library theme chosen (Shift_JIS); valid once the dialog was accepted.
    const std::string& chosenTheme() const noexcept { return m_chosen; }

    void accept() override;

  private:
    void choose(int row);

    text::SjisText m_current;
    ThemeList m_themes;
    ScratchPage m_currentPreview{core::userCacheFolder()};
    ScratchPage m_chosenPreview{core::userCacheFolder()};
    QLabel* m_skinNameLabel = nullptr;
    QLabel* m_changeSkinLabel = nullptr;
    QPushButton* m_ok = nullptr;
    std::string m_chosen;
};

}  // namespace corvinel::pages::ui
