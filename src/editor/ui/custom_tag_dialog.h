#pragma once

#include <QIcon>
#include <functional>
#include <vector>

#include "core/ui/dialog_with_help.h"
#include "editor/custom_tags.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace corvinel::editor::ui {

// TCustomTagForm "カスタムタグ": the custom tags to pick one from, to add,
// edit and delete. OK (or a double-click on an entry) writes the list and
// closes; a list that cannot be written is reported and the dialog stays,
// so nothing typed is lost.
class CustomTagDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    // Writes the whole list; throws text::FileError naming the file.
    using SaveList = std::function<void(const std::vector<CustomTag>&)>;

    // picture: the custom tag command's, drawn on every line.
    CustomTagDialog(CustomTagList list, QIcon picture, SaveList save, QWidget* parent = nullptr);

    // The texts of the entry chosen last, to go around the selection.
    const CustomTagList& list() const noexcept { return m_list; }

    void accept() override;

  private:
    void fillList();
    void addEntry();
    void editEntry();
    void deleteEntry();
    int selectedRow() const;

    CustomTagList m_list;
    SaveList m_save;
    QListWidget* m_tagList = nullptr;
};

// TAddCustomTagForm "追加" (also when editing): a name and the texts before
// and after the selection, line breaks as typed.
class CustomTagEntryDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    explicit CustomTagEntryDialog(const CustomTag& tag, QWidget* parent = nullptr);

    // The texts as stored; valid once accepted.
    const CustomTag& tag() const noexcept { return m_tag; }

    void accept() override;

  private:
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_before = nullptr;
    QPlainTextEdit* m_after = nullptr;
    CustomTag m_tag;
};

}  // namespace corvinel::editor::ui
