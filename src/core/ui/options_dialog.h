#pragma once

#include <QIcon>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/options_form.h"
#include "core/ui/dialog_with_help.h"
#include "core/ui/path_chooser.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace corvinel::core::ui {

class ShortcutEdit;

// TOptionForm: Setting.ini on six tabs. OK writes the file and closes; a
// file that cannot be written keeps the dialog open with a message naming it.
class OptionsDialog final : public DialogWithHelp {
    Q_OBJECT

  public:
    using CommandPicture = std::function<QIcon(const CommandInfo& command)>;

    OptionsDialog(OptionsForm form, std::filesystem::path settingFile, PathChooser chooser,
                  const CommandPicture& picture, QWidget* parent = nullptr);

    const OptionsForm& form() const noexcept { return m_form; }

    void accept() override;

  private:
    QWidget* basicTab();
    QWidget* otherTab();
    QWidget* javaHelpTab();
    QWidget* help2Tab();
    QWidget* shortcutTab(const CommandPicture& picture);
    QWidget* gestureTab(const CommandPicture& picture);
    // A text field with its button that picks a file (or, with no filter, a folder).
    QWidget* pathRow(QLineEdit* field, const QString& nameFilter, bool executablesOnly,
                     QWidget* parent);
    void showGestureEditor();
    void takeFields();

    OptionsForm m_form;
    std::filesystem::path m_settingFile;
    PathChooser m_chooser;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_htmlHelpEdit = nullptr;
    QCheckBox* m_closeInfo = nullptr;
    QCheckBox* m_noEndCapture = nullptr;
    QLineEdit* m_editBodyEditor = nullptr;
    QCheckBox* m_checkNbHeader = nullptr;
    QComboBox* m_themesBox = nullptr;
    QCheckBox* m_smoothDrag = nullptr;
    QCheckBox* m_smoothDock = nullptr;
    QCheckBox* m_fixToolbar = nullptr;
    QComboBox* m_captureInfoBox = nullptr;
    QLineEdit* m_helpViewerEdit = nullptr;
    QLineEdit* m_jarEdit = nullptr;
    QLineEdit* m_htmlHelpCompDir = nullptr;
    QLineEdit* m_dexplorePath = nullptr;
    QTreeWidget* m_hotKeyList = nullptr;
    ShortcutEdit* m_hotKey = nullptr;
    QCheckBox* m_itemGes = nullptr;
    QSpinBox* m_gestureWidthBox = nullptr;
    QTreeWidget* m_mouseList = nullptr;
    QLineEdit* m_mouseGesEdit = nullptr;
};

}  // namespace corvinel::core::ui
