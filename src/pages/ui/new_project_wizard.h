#pragma once

#include <filesystem>

#include "core/program_folder.h"
#include "core/project_settings.h"
#include "core/ui/dialog_with_help.h"
#include "pages/new_project.h"
#include "pages/ui/theme_panes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace corvinel::pages::ui {

// TFormWizard: title and names, then the theme with its preview, then a
// summary; finishing creates the project. Nothing is written before that.
class NewProjectWizard final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    // openProject: the settings of the project open in the main window (the
    // preview's values), default ones when none is open.
    NewProjectWizard(const core::ProgramFolder& programFolder,
                     const core::ProjectSettings& openProject, QWidget* parent = nullptr);

    // The project file made; valid once the dialog was accepted.
    const std::filesystem::path& projectFile() const noexcept { return m_projectFile; }

  private:
    QWidget* projectPage();
    QWidget* themePage();
    QWidget* endPage();
    void next();
    void back();
    void preview();
    // The entries as stored, or none after a message when one has no Shift_JIS form.
    std::optional<NewProjectEntries> entries();
    void warn(const std::string& message);

    const core::ProgramFolder& m_programFolder;
    const core::ProjectSettings& m_openProject;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_titleBox = nullptr;
    QLineEdit* m_projectEdit = nullptr;
    QLineEdit* m_copyEdit = nullptr;
    QLineEdit* m_webEdit = nullptr;
    ThemeList m_themes;
    PreviewPane m_preview;
    ScratchPage m_scratch{core::userCacheFolder()};
    QLabel* m_crossLabel = nullptr;
    QLabel* m_labelTheme = nullptr;
    QLabel* m_labelTitle = nullptr;
    QLabel* m_labelProject = nullptr;
    QLabel* m_labelCopy = nullptr;
    QLabel* m_labelWeb = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_backButton = nullptr;
    std::filesystem::path m_projectFile;
};

}  // namespace corvinel::pages::ui
