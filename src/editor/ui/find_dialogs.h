#pragma once

#include "core/ui/dialog_with_help.h"
#include "editor/ui/search_request.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;

namespace corvinel::editor::ui {

// The find and replace dialogs' buttons: "下へ" (default) and "上へ" close
// with OK and set the direction.
class SearchDialog : public core::ui::DialogWithHelp {
    Q_OBJECT

  protected:
    explicit SearchDialog(QWidget* parent);
    QHBoxLayout* directionRow(std::string_view helpPage);
    bool down() const noexcept { return m_down; }

  private:
    bool m_down = true;
};

// TFindForm: kept between finds, so find-next repeats its last search.
class FindDialog final : public SearchDialog {
    Q_OBJECT

  public:
    explicit FindDialog(QWidget* parent = nullptr);
    SearchRequest request() const;

  private:
    QComboBox* m_findBox = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_wholeWord = nullptr;
};

// TReplaceForm: made anew for every replace.
class ReplaceDialog final : public SearchDialog {
    Q_OBJECT

  public:
    explicit ReplaceDialog(QWidget* parent = nullptr);
    // The "in the selection only" box, hidden until the command shows it.
    void setSelectionOnlyVisible(bool visible);

    SearchRequest request() const;
    QString replacement() const;
    bool replaceAll() const;
    bool selectionOnly() const;

  private:
    QLineEdit* m_findBox = nullptr;
    QLineEdit* m_replaceBox = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QCheckBox* m_allReplace = nullptr;
    QCheckBox* m_selectCheck = nullptr;
};

}  // namespace corvinel::editor::ui
