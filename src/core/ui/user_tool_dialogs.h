#pragma once

#include <QIcon>
#include <functional>
#include <vector>

#include "core/ui/dialog_with_help.h"
#include "core/ui/path_chooser.h"
#include "core/user_tools.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvinel::core::ui {

// TAddCustomToolForm: a tool's name and the program or file it opens.
class UserToolEntryDialog final : public DialogWithHelp {
    Q_OBJECT

  public:
    UserToolEntryDialog(const UserTool& tool, PathChooser chooser, QWidget* parent = nullptr);
    // Valid once accepted.
    const UserTool& tool() const noexcept { return m_tool; }
    void accept() override;

  private:
    void updateOk();

    PathChooser m_chooser;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_ok = nullptr;
    UserTool m_tool;
};

// TUserToolForm: the registered tools, kept in order; OK writes them.
class UserToolDialog final : public DialogWithHelp {
    Q_OBJECT

  public:
    // save writes the list; a text::FileError it throws is shown and keeps
    // the dialog open.
    using SaveList = std::function<void(const std::vector<UserTool>&)>;

    UserToolDialog(std::vector<UserTool> tools, QIcon picture, PathChooser chooser, SaveList save,
                   QWidget* parent = nullptr);
    const std::vector<UserTool>& tools() const noexcept { return m_tools; }
    void accept() override;

  private:
    int selectedRow() const;
    void addTool();
    void editTool();
    void moveTool(int step);
    void deleteTool();
    void showTools(int selected);
    void updateButtons();

    std::vector<UserTool> m_tools;
    PathChooser m_chooser;
    SaveList m_save;
    QListWidget* m_list = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_delete = nullptr;
};

}  // namespace corvinel::core::ui
