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

    QLineEdit* m_topicEdit = nullptr;
    QLineEdit* m_keyEdit = nullptr;
    QLineEdit* m_contextEdit = nullptr;
    QLineEdit* m_contextNumEdit = nullptr;
    ImageIndexBox* m_imageBox = nullptr;
    QCheckBox* m_bookEdit = nullptr;
    QCheckBox* m_noWysiwyg = nullptr;
    QPushButton* m_sameLevelButton = nullptr;
    QPushButton* m_childButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    NodeFields m_fields;
    bool m_asChild = false;
};

}  // namespace corvinel::core::ui
