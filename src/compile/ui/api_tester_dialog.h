#pragma once

#include <filesystem>

#include "compile/api_records.h"
#include "core/ui/dialog_with_help.h"

class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;

namespace corvinel::compile::ui {

// TAPITestForm: seven HTML Help commands, each with its option page, sent
// with the project's .chm through the help entry (none: the program found
// none, and every command does nothing). The dialog stays open.
class ApiTesterDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    ApiTesterDialog(std::filesystem::path helpFile, help::HelpEntry* entry,
                    QWidget* parent = nullptr);

    // "Run(&O)": the call of the selected command, if it makes one.
    void run();

  private:
    ApiTestInput input() const;

    std::filesystem::path m_helpFile;
    help::HelpEntry* m_entry;
    QListWidget* m_commands = nullptr;
    QStackedWidget* m_pages = nullptr;
    QSpinBox* m_popupId = nullptr;
    QLineEdit* m_topicFile = nullptr;
    QSpinBox* m_contextId = nullptr;
    QLineEdit* m_indexKeyword = nullptr;
    QLineEdit* m_searchQuery = nullptr;
};

}  // namespace corvinel::compile::ui
