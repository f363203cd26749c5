#pragma once

#include "core/project_settings_form.h"
#include "core/ui/dialog_with_help.h"
#include "core/ui/path_chooser.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QSplitter;
class QTabWidget;

namespace corvinel::core::ui {

class ImageIndexBox;

// TSetWSizeForm: a resizable window whose place and outer size stand for the
// help window's, and whose splitter sets the navigation pane's width.
class WindowSizeDialog final : public QDialog {
    Q_OBJECT

  public:
    struct Shape {
        int navWidth = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit WindowSizeDialog(const Shape& shape, QWidget* parent = nullptr);

    // The window's place and outer size now, and the pane's width.
    Shape shape() const;
    void setNavWidth(int width);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Shape m_requested;
    QSplitter* m_splitter = nullptr;
    QTabWidget* m_navSize = nullptr;
};

// TProjectSetForm: the project's settings on three tabs.
class ProjectSettingsDialog final : public DialogWithHelp {
    Q_OBJECT

  public:
    ProjectSettingsDialog(ProjectSettingsForm form, PathChooser chooser, QWidget* parent = nullptr);

    // The form as edited; valid once the dialog was accepted.
    const ProjectSettingsForm& form() const noexcept { return m_form; }

    void accept() override;

  signals:
    // The window-size window is about to be shown modally (tests answer it).
    void windowSizeDialogOpened(WindowSizeDialog* dialog);

  private:
    QWidget* basicTab();
    QWidget* windowSizeTab();
    QWidget* otherTab();
    void chooseDeployFolder();
    void shapeWindowByEye();

    ProjectSettingsForm m_form;
    PathChooser m_chooser;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    QLineEdit* m_copyrightEdit = nullptr;
    QLineEdit* m_webEdit = nullptr;
    QComboBox* m_defaultPage = nullptr;
    ImageIndexBox* m_headStartImg = nullptr;
    ImageIndexBox* m_topicStartImg = nullptr;
    QComboBox* m_helpType = nullptr;
    QSpinBox* m_paneWidthBox = nullptr;
    QSpinBox* m_xPos = nullptr;
    QSpinBox* m_yPos = nullptr;
    QSpinBox* m_helpWidth = nullptr;
    QSpinBox* m_helpHeight = nullptr;
    QLineEdit* m_deployFolderEdit = nullptr;
    QLineEdit* m_defNameEdit = nullptr;
    QCheckBox* m_genTitleNameCheck = nullptr;
    QCheckBox* m_webHelpSearchCheck = nullptr;
};

}  // namespace corvinel::core::ui
