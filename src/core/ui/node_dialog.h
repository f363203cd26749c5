#pragma once

#include "core/topic_operations.h"
#include "core/ui/dialog_with_help.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvinel::core::ui {

class ImageIndexBox;

// TNewTopicForm: the fields of a new header or topic, or of the node being
// edited. Both create buttons are enabled only while title and keyword are
// filled; the keyword follows the title.
class NodeDialog final : public DialogWithHelp {
    Q_OBJECT

  public:
    // New node: the caption "新規トピック" or "新規ヘッダ" and the proposals.
    NodeDialog(TopicKind kind, const NewNodeProposal& proposal, QWidget* parent = nullptr);
    // Edit ("編集"): one "OK(&O)" button, filled from the node's record.
    NodeDialog(const NodeProperties& properties, QWidget* parent = nullptr);

    // The fields as stored; valid once the dialog was accepted.
    const NodeFields& fields() const noexcept { return m_fields; }
    // True when closed with "子として作る(&C)".
    bool asChild() const noexcept { return m_asChild; }

    void accept() override;

  private:
    explicit NodeDialog(const QString& caption, QWidget* parent);
    void updateButtons();
    void closeWith(bool asChild);

    QLineEdit* m_topicEdit;
    QLineEdit* m_keyEdit;
    QLineEdit* m_contextEdit;
    QLineEdit* m_contextNumEdit;
    ImageIndexBox* m_imageBox;
    QCheckBox* m_bookEdit;
    QCheckBox* m_noWysiwyg;
    QPushButton* m_sameLevelButton;
    QPushButton* m_childButton;
    QPushButton* m_cancelButton;
    NodeFields m_fields;
    bool m_asChild = false;
};

}  // namespace corvinel::core::ui
