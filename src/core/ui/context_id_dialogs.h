#pragma once

#include "core/context_id_editor.h"
#include "core/ui/dialog_with_help.h"

class QLineEdit;
class QTreeWidget;

namespace corvinel::core::ui {

// TContextEdForm: one entry's context ID and number.
class ContextEditDialog final : public DialogWithHelp {
    Q_OBJECT

  public:
    ContextEditDialog(const text::SjisText& context, const text::SjisText& contextNumber,
                      QWidget* parent = nullptr);

    // Valid once the dialog was accepted.
    const text::SjisText& context() const noexcept { return m_context; }
    const text::SjisText& contextNumber() const noexcept { return m_contextNumber; }

    void accept() override;

  private:
    QLineEdit* m_conIdEdit = nullptr;
    QLineEdit* m_conNumEdit = nullptr;
    text::SjisText m_context;
    text::SjisText m_contextNumber;
};

// TEditContextID: every node's context ID and number in tree order. An entry
// is edited by a double click or F2; the edits stay in the editor, which the
// caller commits on OK.
class ContextIdListDialog final : public DialogWithHelp {
    Q_OBJECT

  public:
    explicit ContextIdListDialog(ContextIdEditor& editor, QWidget* parent = nullptr);

    // Opens the edit dialog for the selected entry; nothing without one.
    void editSelected();

  signals:
    // The edit dialog is about to be shown modally (tests answer it; the
    // application routes its help button).
    void editDialogOpened(ContextEditDialog* dialog);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showEntry(int row);

    ContextIdEditor& m_editor;
    QTreeWidget* m_list = nullptr;
};

}  // namespace corvinel::core::ui
