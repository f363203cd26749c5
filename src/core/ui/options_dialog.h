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
    QTabWidget* m_tabs;
    QLineEdit* m_htmlHelpEdit;
    QCheckBox* m_closeInfo;
    QCheckBox* m_noEndCapture;
    QLineEdit* m_editBodyEditor;
    QCheckBox* m_checkNbHeader;
    QComboBox* m_themesBox;
    QCheckBox* m_smoothDrag;
    QCheckBox* m_smoothDock;
    QCheckBox* m_fixToolbar;
    QComboBox* m_captureInfoBox;
    QLineEdit* m_hviewed;
    QLineEdit* m_jared;
    QLineEdit* m_htmlHelpCompDir;
    QLineEdit* m_dexplorePath;
    QTreeWidget* m_hotKeyList;
    ShortcutEdit* m_hotKey;
    QCheckBox* m_itemGes;
    QSpinBox* m_itemNinsiki;
    QTreeWidget* m_mouseList;
    QLineEdit* m_mouseGesEdit;
};

}  // namespace corvinel::core::ui
